// `zevora --headless --lookbook DIR`: contact sheets of the game's looks for the art review:
// every icon of every set labelled with its id and kind, the character wearing each whole
// set (one image per set, plus one sheet of all of them), and the presenter's poses.
#pragma once

namespace zevora {

class App;

// Adds the --lookbook option to the app.
void RegisterLookbookOption(App& app);

}  // namespace zevora
