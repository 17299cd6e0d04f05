// zevora_pack <sprite folder> <art out dir> <group>
//
// Packs every PNG of a folder into atlas pages of at most 4096 x 4096:
//   <out>/<group>.png + <group>.json, and <group>_1.png + <group>_1.json ... when one page
//   is not enough. The index format is the one the game's atlas loader reads.
// Sprite name = file name without ".png", '@' standing for '/'. An optional sidecar
// "<name>.json" (or "<name>.png.json") holding {"px": .., "py": ..} sets the pivot
// (0..1 from the lower-left), the default is the centre.
// Every sprite gets a 2 px border of its own edge pixels, so bilinear filtering at the
// sprite's edge never reads a neighbour. Same input, same output: sprites are ordered by
// name before packing and the placement has no other input.
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "png_io.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPad = 2;  // extruded border on every side of a sprite
constexpr int kMaxPage = 4096;

struct Item {
    std::string file;  // full path of the PNG
    std::string name;  // sprite name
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
        if (sky.Insert(it.w + 2 * kPad, it.h + 2 * kPad, x, y)) {
            it.x = x + kPad;
            it.y = y + kPad;
        } else {
            rest.push_back(i);
        }
    }
    return rest;
}

// Candidate page sizes, smallest first.
std::vector<std::pair<int, int>> PageSizes() {
    std::vector<std::pair<int, int>> s;
    for (int side = 256; side <= kMaxPage; side *= 2) {
        s.push_back({side, side / 2});
        s.push_back({side, side});
    }
    s.erase(s.begin());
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

std::string PageBase(const std::string& group, size_t page) {
    return page == 0 ? group : group + "_" + std::to_string(page);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: zevora_pack <sprite folder> <art out dir> <group>\n");
        return 2;
    }
    const fs::path inDir = argv[1], outDir = argv[2];
    const std::string group = argv[3];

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
    for (const Item& it : items) {
        if (it.w + 2 * kPad > kMaxPage || it.h + 2 * kPad > kMaxPage) {
            std::fprintf(stderr, "zevora_pack: %s is %dx%d, larger than a %d page\n", it.name.c_str(), it.w,
                         it.h, kMaxPage);
            return 1;
        }
    }

    // Tall sprites first packs a skyline tightly; the name breaks ties so the order is fixed.
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (items[a].h != items[b].h) return items[a].h > items[b].h;
        return items[a].w > items[b].w;
    });

    // Fill 4096 pages until everything is placed, then shrink each page to the smallest size
    // that still holds its sprites.
    std::vector<std::vector<size_t>> pages;
    std::vector<std::pair<int, int>> pageSize;
    std::vector<size_t> todo = order;
    while (!todo.empty()) {
        std::vector<size_t> rest = PackPage(items, todo, kMaxPage, kMaxPage);
        std::vector<size_t> placed;
        for (size_t i : todo)
            if (std::find(rest.begin(), rest.end(), i) == rest.end()) placed.push_back(i);
        for (auto [w, h] : PageSizes()) {
            if (PackPage(items, placed, w, h).empty()) {
                pageSize.push_back({w, h});
                break;
            }
        }
        pages.push_back(placed);
        todo = rest;
    }
    if (pages.empty()) {  // an empty group still gets a valid (tiny) atlas
        pages.push_back({});
        pageSize.push_back({4, 4});
    }

    std::vector<bool> pageOk(pages.size(), true);
    auto writePage = [&](size_t p) {
        auto [pw, ph] = pageSize[p];
        cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
        cairo_surface_flush(page);
        uint32_t* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(page));
        int stride = cairo_image_surface_get_stride(page) / 4;
        std::memset(data, 0, size_t(stride) * size_t(ph) * 4);
        for (size_t i : pages[p]) Blit(data, stride, items[i]);
        cairo_surface_mark_dirty(page);
        const std::string base = PageBase(group, p);
        pageOk[p] = zvart::WritePng(page, (outDir / (base + ".png")).string(), 6);
        cairo_surface_destroy(page);

        std::vector<size_t> byName = pages[p];
        std::sort(byName.begin(), byName.end());  // items are in name order
        nlohmann::ordered_json j;
        j["texture"] = base + ".png";
        j["width"] = pw;
        j["height"] = ph;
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
        std::ofstream out(outDir / (base + ".json"));
        out << j.dump(1) << "\n";
        if (!out) pageOk[p] = false;
    };
    fs::create_directories(outDir, ec);
    {
        std::vector<std::thread> pool;
        for (size_t p = 0; p < pages.size(); ++p) pool.emplace_back(writePage, p);
        for (auto& t : pool) t.join();
    }
    // Pages left over from an earlier, bigger build would load as ghosts.
    for (size_t p = pages.size();; ++p) {
        fs::path png = outDir / (PageBase(group, p) + ".png"), js = outDir / (PageBase(group, p) + ".json");
        bool any = fs::exists(png) || fs::exists(js);
        if (!any) break;
        fs::remove(png, ec);
        fs::remove(js, ec);
    }
    for (Item& it : items) cairo_surface_destroy(it.image);
    for (size_t p = 0; p < pages.size(); ++p) {
        if (!pageOk[p]) {
            std::fprintf(stderr, "zevora_pack: cannot write %s\n", PageBase(group, p).c_str());
            return 1;
        }
    }
    std::printf("zevora_pack: %s: %zu sprites on %zu page(s)\n", group.c_str(), items.size(), pages.size());
    return 0;
}
