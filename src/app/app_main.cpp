/*
 * Registers the lookbook option on the App before Run receives the arguments.
 */
#include "app/app_main.h"

#include "app/app.h"
#include "app/lookbook.h"

namespace zevora {

int AppMain(int argc, char** argv) {
    App app;
    RegisterLookbookOption(app);
    return app.Run(argc, argv);
}

}  // namespace zevora
