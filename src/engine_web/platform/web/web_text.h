// zv::ITextRasterizer with stb_truetype over the fonts shipped in the content (fonts/ in
// the content folder): Quicksand for Latin (Bold for bold), and the CJK face for a string
// with any glyph Quicksand lacks, chosen per string as the desktop does. A missing font is
// one log line, and its texts lay out but draw nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/text_rasterizer.h"

namespace zv {

class WebTextRasterizer final : public ITextRasterizer {
  public:
    explicit WebTextRasterizer(std::string fontDir);
    ~WebTextRasterizer() override;
    std::shared_ptr<Texture> Render(const std::string& utf8, const TextRasterOptions& options) override;

    // The font files looked for under the content folder.
    static constexpr const char* kRegular = "Quicksand-Medium.ttf";
    static constexpr const char* kBold = "Quicksand-Bold.ttf";
    static constexpr const char* kCjk = "WenQuanYiMicroHei.ttf";

    struct Face;

  private:
    Face* face(const char* relative);

    std::string fontDir_;
    std::map<std::string, std::unique_ptr<Face>> faces_;
};

}  // namespace zv
