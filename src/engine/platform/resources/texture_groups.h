// Atlas pages by use group ("loading", "play", "character", "set_<id>", "result", "idle",
// "popups"; assets/art/groups.json decides): a screen asks for its groups just before it
// opens, so their pages are decoded and uploaded while the current one still shows.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/texture_streamer.h"
#include "platform/resources/resources.h"

namespace zv {

// Asks `streamer` to load every page of the groups (a group nothing ships is ignored);
// `wait` and `keep` as in ITextureStreamer::Prefetch.
void PrefetchTextureGroups(const Resources& resources, ITextureStreamer& streamer,
                           std::initializer_list<std::string> groups, bool wait = false, bool keep = false);
// The same on the running engine's resources and streamer; nothing without a streamer.
void PrefetchTextureGroups(std::initializer_list<std::string> groups, bool keep = false);
// The same but for the pages in `skip` (art a screen picks among and will not draw).
void PrefetchTextureGroups(std::initializer_list<std::string> groups,
                           const std::vector<const Texture*>& skip);

// The pages the named sprites are drawn from, each once, in the order first named (a name
// nothing ships is skipped): for art a screen shows from pages of several groups.
std::vector<std::shared_ptr<Texture>> SpritePages(Resources& resources,
                                                  const std::vector<std::string>& names);
// Asks the running engine's streamer for these pages (`keep` as in ITextureStreamer::Prefetch);
// nothing without a streamer.
void PrefetchPages(const std::vector<std::shared_ptr<Texture>>& pages, bool keep = false);

}  // namespace zv
