// What a frame draws, built on the CPU by the UI pass and submitted by a backend:
// textured triangles in canvas coordinates (reference units, origin lower-left, y up),
// batched per texture in submission order (submission order is draw order).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/vec.h"
#include "platform/resources/sprite.h"

namespace zv {

struct Vertex {
    Vec2 position;  // canvas units
    Color color;    // multiplied with the texture (premultiplication is the backend's job)
    Vec2 uv;        // 0..1 in the texture; ignored without texture
};

// One AddTriangles call (a sprite, a text, a mesh): the unit the frame comparison works on.
struct DrawItem {
    uint32_t command = 0;  // index into DrawList::commands
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct DrawCommand {
    std::shared_ptr<Texture> texture;  // null: solid colour
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class DrawList {
  public:
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        items.clear();
    }

    // Appends triangles; indices are relative to the given vertices.
    void AddTriangles(const std::shared_ptr<Texture>& texture, const Vertex* verts, size_t vertexCount,
                      const uint32_t* idx, size_t indexCount) {
        uint32_t base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), verts, verts + vertexCount);
        if (commands.empty() || commands.back().texture != texture) {
            commands.push_back({texture, static_cast<uint32_t>(indices.size()), 0});
        }
        items.push_back({static_cast<uint32_t>(commands.size() - 1), base, static_cast<uint32_t>(vertexCount),
                         static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(indexCount)});
        for (size_t i = 0; i < indexCount; ++i) indices.push_back(base + idx[i]);
        commands.back().indexCount += static_cast<uint32_t>(indexCount);
    }

    // A quad from four corners (lower-left, upper-left, upper-right, lower-right) and the
    // matching texture coordinates.
    void AddQuad(const std::shared_ptr<Texture>& texture, const Vec2 corners[4], const Vec2 uvs[4],
                 Color color) {
        Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {corners[i], color, uvs[i]};
        static const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
        AddTriangles(texture, v, 4, idx, 6);
    }

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;
    std::vector<DrawItem> items;  // in submission order, each inside its command
};

}  // namespace zv
