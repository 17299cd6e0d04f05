// Zevora: the executable's entry point.
#include "app/app_main.h"

int main(int argc, char** argv) {
    return zevora::AppMain(argc, argv);
}
