// zevora_pack <sprite folder> <art out dir> <atlas> <groups.json>
//
// Packs every PNG of a folder into atlas pages grouped by when the game needs them. The
// rules of groups.json give each sprite its use group (loading, play, character, set_<id>,
// result, idle, popups); each group is packed tightly into pages of at most `maxPage`
// pixels a side:
//   <out>/<atlas>-<group>.png + .json, <atlas>-<group>-1.png ... when one page is not enough;
//   opaque full-screen backgrounds (the "images" pattern) each as their own image without
//   alpha, <atlas>-<leaf>.jpg, .png or .webp (whichever is smallest) + <atlas>-<leaf>.json;
// Pages are lossless WebP or PNG, whichever is smaller, or lossy WebP where that is visually
// equal and clearly smaller (kLossyQuality, kLossyMinPsnr).
// The index format is the one the game's atlas loader reads (docs/content_formats.md).
// Sprite name = file name without ".png", '@' standing for '/'. An optional sidecar
// "<name>.json" (or "<name>.png.json") holding {"px": .., "py": ..} sets the pivot
// (0..1 from the lower-left), the default is the centre.
// Every sprite gets a 4 px border of its own edge pixels (2 px once the game halves a page
// for a small window), so bilinear filtering at the sprite's edge never reads a neighbour;
// placements are even so a halved page keeps the same texture coordinates. Same input, same output: sprites
// are ordered by name before packing and the placement has no other input.
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "jpeg_io.h"
#include "png_io.h"
#include "webp_io.h"
#include "webp_lossy.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPad = 4;  // extruded border on every side of a sprite
constexpr int kJpegQuality = 92;
// Lossy WebP pages: colour at this quality (alpha stays lossless), kept only when the page's
// PSNR over its visible pixels is at least kLossyMinPsnr and the file is a fifth smaller than
// the lossless one. At 90 the flat art, its outlines and the sequin and glitter patterns
// look the same zoomed in; outfit pages measure 34-43 dB, the interface and backgrounds
// 38-52 dB, and the four most finely patterned outfit pages (30-32 dB) stay lossless.
constexpr float kLossyQuality = 90;
constexpr double kLossyMinPsnr = 33;

int Even(int v) {
    return (v + 1) & ~1;
}

struct Item {
    std::string file;   // full path of the PNG
    std::string name;   // sprite name
    std::string group;  // use group (groups.json)
    double px = 0.5, py = 0.5;
    cairo_surface_t* image = nullptr;
    int w = 0, h = 0;
    int x = 0, y = 0;  // placement of the sprite's top-left (inside the border)
};

struct Skyline {
    struct Node {
        int x, y, w;
    };
    int pageW, pageH;
    std::vector<Node> nodes;

    Skyline(int w, int h) : pageW(w), pageH(h), nodes{{0, 0, w}} {}

    // Lowest top edge where a w x h rect fits starting at node i, or -1.
    int FitAt(size_t i, int w, int h) const {
        int x = nodes[i].x;
        if (x + w > pageW) return -1;
        int y = 0, left = w;
        for (size_t j = i; left > 0; ++j) {
            if (j >= nodes.size()) return -1;
            y = std::max(y, nodes[j].y);
            if (y + h > pageH) return -1;
            left -= nodes[j].w;
        }
        return y;
    }

    bool Insert(int w, int h, int& outX, int& outY) {
        int bestBottom = 1 << 30, bestX = 0, bestY = 0;
        size_t bestI = nodes.size();
        for (size_t i = 0; i < nodes.size(); ++i) {
            int y = FitAt(i, w, h);
            if (y < 0) continue;
            if (y + h < bestBottom || (y + h == bestBottom && nodes[i].x < bestX)) {
                bestBottom = y + h;
                bestX = nodes[i].x;
                bestY = y;
                bestI = i;
            }
        }
        if (bestI == nodes.size()) return false;
        // The new rect's bottom becomes the skyline over [bestX, bestX + w).
        Node added{bestX, bestY + h, w};
        std::vector<Node> next;
        next.reserve(nodes.size() + 2);
        for (size_t i = 0; i < bestI; ++i) next.push_back(nodes[i]);
        next.push_back(added);
        int end = bestX + w;
        for (size_t i = bestI; i < nodes.size(); ++i) {
            Node n = nodes[i];
            int nEnd = n.x + n.w;
            if (nEnd <= end) continue;
            if (n.x < end) {
                n.w = nEnd - end;
                n.x = end;
            }
            next.push_back(n);
        }
        // Merge neighbours of equal height to keep the node list short.
        nodes.clear();
        for (const Node& n : next) {
            if (!nodes.empty() && nodes.back().y == n.y)
                nodes.back().w += n.w;
            else
                nodes.push_back(n);
        }
        outX = bestX;
        outY = bestY;
        return true;
    }
};

// Places `order` (indices into items) on one page; returns those that did not fit.
std::vector<size_t> PackPage(std::vector<Item>& items, const std::vector<size_t>& order, int w, int h) {
    Skyline sky(w, h);
    std::vector<size_t> rest;
    for (size_t i : order) {
        Item& it = items[i];
        int x, y;
        if (sky.Insert(Even(it.w + 2 * kPad), Even(it.h + 2 * kPad), x, y)) {
            it.x = x + kPad;
            it.y = y + kPad;
        } else {
            rest.push_back(i);
        }
    }
    return rest;
}

// Candidate page sizes, smallest area first: sides in steps of kPageStep up to `maxPage`,
// at most `maxPixels` in all; the last is the full page (`maxPage` wide, or on end with
// `tall`). Pages need not be powers of two: a page just big enough keeps its texture small.
constexpr int kPageStep = 128;
std::vector<std::pair<int, int>> PageSizes(int maxPage, long maxPixels, bool tall = false) {
    std::vector<std::pair<int, int>> s;
    for (int w = kPageStep; w <= maxPage; w += kPageStep)
        for (int h = kPageStep; h <= w; h += kPageStep)
            if (long(w) * h <= maxPixels) s.push_back({w, h});
    std::stable_sort(s.begin(), s.end(), [](const std::pair<int, int>& a, const std::pair<int, int>& b) {
        long areaA = long(a.first) * a.second, areaB = long(b.first) * b.second;
        if (areaA != areaB) return areaA < areaB;
        return a.first > b.first;
    });
    // The full page last: the widest of the largest.
    auto full =
        std::max_element(s.begin(), s.end(), [](const std::pair<int, int>& a, const std::pair<int, int>& b) {
            return a.first != b.first ? a.first < b.first : a.second < b.second;
        });
    if (full != s.end()) std::rotate(full, full + 1, s.end());
    if (tall)
        for (auto& [w, h] : s) std::swap(w, h);
    return s;
}

bool ReadPivot(const std::string& path, double& px, double& py) {
    std::ifstream in(path);
    if (!in) return false;
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        std::fprintf(stderr, "zevora_pack: ignoring unreadable pivot file %s\n", path.c_str());
        return false;
    }
    px = j.value("px", 0.5);
    py = j.value("py", 0.5);
    return true;
}

// Copies a sprite into the page and repeats its outermost pixels into the border.
void Blit(uint32_t* page, int pageStride, const Item& it) {
    const uint8_t* src = cairo_image_surface_get_data(it.image);
    const int srcStride = cairo_image_surface_get_stride(it.image);
    for (int y = -kPad; y < it.h + kPad; ++y) {
        int sy = std::clamp(y, 0, it.h - 1);
        const uint32_t* srow = reinterpret_cast<const uint32_t*>(src + size_t(sy) * size_t(srcStride));
        uint32_t* drow = page + size_t(it.y + y) * size_t(pageStride) + size_t(it.x);
        std::memcpy(drow, srow, size_t(it.w) * 4);
        for (int k = 1; k <= kPad; ++k) {
            drow[-k] = srow[0];
            drow[it.w - 1 + k] = srow[it.w - 1];
        }
    }
}

struct Rules {
    int maxPage = 2048;
    // A page's pixels at most: the game decodes a whole page at once, so this bounds the
    // loader's transient memory (a 2048 x 2048 page took 38 MB to decode).
    long maxPagePixels = 2048L * 2048L;
    std::vector<std::pair<std::regex, std::string>> groups;
    std::regex images;
    bool hasImages = false;
};

bool ReadRules(const std::string& path, Rules& rules) {
    std::ifstream in(path);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!in || j.is_discarded() || !j.is_object() || !j.contains("rules") || !j["rules"].is_array()) {
        std::fprintf(stderr, "zevora_pack: %s is not a groups file (needs a \"rules\" list)\n", path.c_str());
        return false;
    }
    try {
        rules.maxPage = j.value("maxPage", 2048);
        rules.maxPagePixels = j.value("maxPagePixels", long(rules.maxPage) * rules.maxPage);
        for (auto& r : j["rules"])
            rules.groups.emplace_back(std::regex(r.at("match").get<std::string>()),
                                      r.at("group").get<std::string>());
        if (j.contains("images")) {
            rules.images = std::regex(j["images"].get<std::string>());
            rules.hasImages = true;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zevora_pack: %s: bad rule: %s\n", path.c_str(), e.what());
        return false;
    }
    return true;
}

std::string GroupOf(const Rules& rules, const std::string& name) {
    for (auto& [re, group] : rules.groups) {
        std::smatch m;
        if (std::regex_match(name, m, re)) return m.format(group);
    }
    std::fprintf(stderr, "zevora_pack: warning: no group rule matches %s - it goes to \"misc\"\n",
                 name.c_str());
    return "misc";
}

bool Opaque(cairo_surface_t* image) {
    const uint8_t* src = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(src + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) != 255) return false;
    }
    return true;
}

struct Page {
    std::string base;   // file name without extension
    std::string group;  // use group
    std::vector<size_t> items;
    int w = 4, h = 4;
    bool image = false;   // one opaque background, written without alpha
    std::string texture;  // file written
    bool ok = true;
};

nlohmann::ordered_json IndexOf(const Page& page, const std::vector<Item>& items) {
    std::vector<size_t> byName = page.items;
    std::sort(byName.begin(), byName.end());  // items are in name order
    nlohmann::ordered_json j;
    j["texture"] = page.texture;
    j["width"] = page.w;
    j["height"] = page.h;
    j["group"] = page.group;
    if (page.image) j["opaque"] = true;
    nlohmann::ordered_json sprites = nlohmann::ordered_json::object();
    for (size_t i : byName) {
        const Item& it = items[i];
        nlohmann::ordered_json s;
        s["x"] = it.x;
        s["y"] = it.y;
        s["w"] = it.w;
        s["h"] = it.h;
        s["px"] = it.px;
        s["py"] = it.py;
        sprites[it.name] = s;
    }
    j["sprites"] = sprites;
    return j;
}

// Draws the page's pixels (a fresh ARGB32 surface the caller destroys).
cairo_surface_t* Compose(const Page& page, const std::vector<Item>& items) {
    if (page.image) return cairo_surface_reference(items[page.items[0]].image);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page.w, page.h);
    cairo_surface_flush(surface);
    uint32_t* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    int stride = cairo_image_surface_get_stride(surface) / 4;
    std::memset(data, 0, size_t(stride) * size_t(page.h) * 4);
    for (size_t i : page.items) Blit(data, stride, items[i]);
    cairo_surface_mark_dirty(surface);
    return surface;
}

void WritePage(Page& page, const std::vector<Item>& items, const fs::path& outDir) {
    cairo_surface_t* full = Compose(page, items);
    // The smaller lossless file of PNG and WebP; opaque backgrounds are written without alpha,
    // and as JPEG when that is a fifth smaller still.
    std::vector<uint8_t> png = zvart::EncodePng(full, 9, page.image);
    std::vector<uint8_t> webp = zvart::EncodeWebpLossless(full);
    bool useWebp = !webp.empty() && (png.empty() || webp.size() < png.size());
    std::vector<uint8_t>* best = useWebp ? &webp : &png;
    std::string ext = useWebp ? ".webp" : ".png";
    std::vector<uint8_t> jpeg;
    if (page.image) {
        jpeg = zvart::EncodeJpeg(full, kJpegQuality);
        if (!jpeg.empty() && jpeg.size() * 5 < best->size() * 4) {
            best = &jpeg;
            ext = ".jpg";
        }
    }
    std::vector<uint8_t> lossy = zvart::EncodeWebpLossy(full, kLossyQuality, page.image);
    double psnr = lossy.empty() ? -1 : zvart::WebpPsnr(lossy, full);
    bool useLossy = psnr >= kLossyMinPsnr && lossy.size() * 5 < best->size() * 4;
    if (useLossy) {
        best = &lossy;
        ext = ".webp";
    }
    page.texture = page.base + ext;
    page.ok = !best->empty() && zvart::WriteBytes(*best, (outDir / page.texture).string());
    char lossyNote[64];
    std::snprintf(lossyNote, sizeof lossyNote, ", lossy WebP %zu (%.1f dB)", lossy.size(), psnr);
    std::printf("zevora_pack: %s: PNG %zu, WebP %zu%s%s bytes: %s\n", page.base.c_str(), png.size(),
                webp.size(), page.image ? (", JPEG " + std::to_string(jpeg.size())).c_str() : "", lossyNote,
                useLossy ? "lossy webp" : ext.c_str() + 1);
    cairo_surface_destroy(full);

    std::ofstream out(outDir / (page.base + ".json"));
    out << IndexOf(page, items).dump(1) << "\n";
    if (!out) page.ok = false;
}

// Files of this atlas left over from an earlier build (another grouping, more pages) would
// load as ghosts; skeleton data beside them stays.
void RemoveStale(const fs::path& outDir, const std::string& atlas, const std::set<std::string>& written) {
    std::error_code ec;
    std::vector<fs::path> stale;
    for (auto& e : fs::directory_iterator(outDir, ec)) {
        std::string name = e.path().filename().string();
        bool ours = name.rfind(atlas + ".", 0) == 0 || name.rfind(atlas + "-", 0) == 0 ||
                    name.rfind(atlas + "_", 0) == 0;
        bool art = name.ends_with(".png") || name.ends_with(".jpg") || name.ends_with(".webp") ||
                   name.ends_with(".json");
        if (ours && art && !name.ends_with(".skel.json") && !written.count(name)) stale.push_back(e.path());
    }
    for (auto& p : stale) fs::remove(p, ec);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: zevora_pack <sprite folder> <art out dir> <atlas> <groups.json>\n");
        return 2;
    }
    const fs::path inDir = argv[1], outDir = argv[2];
    const std::string atlas = argv[3];
    Rules rules;
    if (!ReadRules(argv[4], rules)) return 1;

    std::vector<Item> items;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(inDir, ec)) {
        if (e.path().extension() != ".png") continue;
        Item it;
        it.file = e.path().string();
        it.name = e.path().stem().string();
        std::replace(it.name.begin(), it.name.end(), '@', '/');
        items.push_back(std::move(it));
    }
    if (ec) {
        std::fprintf(stderr, "zevora_pack: cannot read folder %s\n", inDir.string().c_str());
        return 1;
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.name < b.name; });

    // Decoding is most of the work: spread it over the cores.
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto load = [&] {
        for (size_t i = next++; i < items.size(); i = next++) {
            Item& it = items[i];
            it.image = cairo_image_surface_create_from_png(it.file.c_str());
            if (cairo_surface_status(it.image) != CAIRO_STATUS_SUCCESS ||
                cairo_image_surface_get_format(it.image) != CAIRO_FORMAT_ARGB32) {
                // Opaque PNGs come back as RGB24: redraw them into ARGB32 so the alpha byte is set.
                if (cairo_surface_status(it.image) == CAIRO_STATUS_SUCCESS) {
                    int w = cairo_image_surface_get_width(it.image),
                        h = cairo_image_surface_get_height(it.image);
                    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
                    cairo_t* cr = cairo_create(argb);
                    cairo_set_source_surface(cr, it.image, 0, 0);
                    cairo_paint(cr);
                    cairo_destroy(cr);
                    cairo_surface_destroy(it.image);
                    it.image = argb;
                } else {
                    std::fprintf(stderr, "zevora_pack: cannot read %s\n", it.file.c_str());
                    failed = true;
                    continue;
                }
            }
            cairo_surface_flush(it.image);
            it.w = cairo_image_surface_get_width(it.image);
            it.h = cairo_image_surface_get_height(it.image);
            std::string stemJson =
                (fs::path(it.file).parent_path() / fs::path(it.file).stem()).string() + ".json";
            if (!ReadPivot(stemJson, it.px, it.py)) ReadPivot(it.file + ".json", it.px, it.py);
        }
    };
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    {
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t) pool.emplace_back(load);
        for (auto& t : pool) t.join();
    }
    if (failed) return 1;

    // Backgrounds become images of their own; everything else is packed by group.
    std::vector<Page> pages;
    std::map<std::string, std::vector<size_t>> byGroup;
    for (size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        it.group = GroupOf(rules, it.name);
        if (rules.hasImages && std::regex_match(it.name, rules.images)) {
            if (Opaque(it.image)) {
                Page p;
                p.base = atlas + "-" + it.name.substr(it.name.rfind('/') + 1);
                p.group = it.group;
                p.items = {i};
                p.w = it.w;
                p.h = it.h;
                p.image = true;
                it.x = it.y = 0;
                pages.push_back(std::move(p));
                continue;
            }
            std::fprintf(stderr, "zevora_pack: warning: %s is not opaque - packed into its group\n",
                         it.name.c_str());
        }
        byGroup[it.group].push_back(i);
    }

    // The largest page allowed, wide (the first) and on end for sprites taller than that.
    const auto wideSizes = PageSizes(rules.maxPage, rules.maxPagePixels);
    if (wideSizes.empty()) {
        std::fprintf(stderr, "zevora_pack: no page size fits maxPagePixels %ld\n", rules.maxPagePixels);
        return 1;
    }
    const auto [fullW, fullH] = wideSizes.back();
    for (auto& [group, members] : byGroup) {
        // Tall sprites first packs a skyline tightly; the name breaks ties so the order is fixed.
        std::vector<size_t> todo = members, tall;
        std::stable_sort(todo.begin(), todo.end(), [&](size_t a, size_t b) {
            if (items[a].h != items[b].h) return items[a].h > items[b].h;
            return items[a].w > items[b].w;
        });
        for (size_t i : todo) {
            const Item& it = items[i];
            const int w = Even(it.w + 2 * kPad), h = Even(it.h + 2 * kPad);
            if (w > fullW || h > fullH) {
                if (w > fullH || h > fullW) {
                    std::fprintf(stderr, "zevora_pack: %s is %dx%d, larger than a %dx%d page either way\n",
                                 it.name.c_str(), it.w, it.h, fullW, fullH);
                    return 1;
                }
                tall.push_back(i);
            }
        }
        std::erase_if(todo, [&](size_t i) { return std::find(tall.begin(), tall.end(), i) != tall.end(); });
        // Fill full-size pages until everything is placed, then shrink each page to the
        // smallest size that still holds its sprites; the tall sprites last, on pages on end.
        size_t n = 0;
        for (bool onEnd : {false, true}) {
            std::vector<size_t>& queue = onEnd ? tall : todo;
            const auto sizes = PageSizes(rules.maxPage, rules.maxPagePixels, onEnd);
            while (!queue.empty()) {
                std::vector<size_t> rest =
                    PackPage(items, queue, onEnd ? fullH : fullW, onEnd ? fullW : fullH);
                std::vector<size_t> placed;
                for (size_t i : queue)
                    if (std::find(rest.begin(), rest.end(), i) == rest.end()) placed.push_back(i);
                Page p;
                p.base = atlas + "-" + group + (n == 0 ? "" : "-" + std::to_string(n));
                p.group = group;
                for (auto [w, h] : sizes) {
                    if (PackPage(items, placed, w, h).empty()) {
                        p.w = w;
                        p.h = h;
                        break;
                    }
                }
                p.items = placed;
                pages.push_back(std::move(p));
                queue = rest;
                ++n;
            }
        }
    }

    fs::create_directories(outDir, ec);
    {
        std::atomic<size_t> nextPage{0};
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t)
            pool.emplace_back([&] {
                for (size_t p = nextPage++; p < pages.size(); p = nextPage++)
                    WritePage(pages[p], items, outDir);
            });
        for (auto& t : pool) t.join();
    }
    std::set<std::string> written;
    for (const Page& p : pages) written.insert({p.texture, p.base + ".json"});
    RemoveStale(outDir, atlas, written);
    for (Item& it : items) cairo_surface_destroy(it.image);
    bool ok = true;
    for (const Page& p : pages) {
        if (!p.ok) {
            std::fprintf(stderr, "zevora_pack: cannot write %s\n", p.base.c_str());
            ok = false;
        }
    }
    std::printf("zevora_pack: %s: %zu sprites on %zu page(s) in %zu group(s)\n", atlas.c_str(), items.size(),
                pages.size(), byGroup.size());
    return ok ? 0 : 1;
}
