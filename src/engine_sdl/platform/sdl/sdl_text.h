// zv::ITextRasterizer with SDL2_ttf. Latin text uses Quicksand (Bold for bold); a string
// with any glyph Quicksand lacks (the Chinese loading caption) is drawn with WenQuanYi
// Micro Hei, which covers Latin too. Fonts are opened per pixel size and kept. The game
// ships the three (cut down to its texts' characters) in its content's fonts/ folder; the
// system's copies are the fallback.
//
// NOTE: the fallback is chosen per string, not per glyph: mixed strings take the CJK
// font's Latin letters, which is simpler than stitching runs of two fonts with wrapping.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "platform/ui/text_rasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace zv {

struct FontPaths {
    std::string regular = "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf";
    std::string bold = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
    std::string cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    // The shipped fonts in `folder` (Quicksand-Medium.ttf, Quicksand-Bold.ttf,
    // WenQuanYiMicroHei.ttf); one missing is logged and the system's copy used instead.
    // An empty folder: the system's fonts, quietly.
    static FontPaths InFolder(const std::string& folder);
};

class SdlTextRasterizer final : public ITextRasterizer {
  public:
    explicit SdlTextRasterizer(FontPaths paths = {});
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    std::shared_ptr<Texture> Render(const std::string& utf8, const TextRasterOptions& options) override;

  private:
    enum class Face { Regular, Bold, Cjk };
    TTF_Font* font(Face face, int pixelSize);
    bool coversAll(TTF_Font* latin, const std::string& utf8) const;

    FontPaths paths_;
    bool ready_ = false;
    std::map<std::tuple<Face, int>, TTF_Font*> fonts_;
    std::set<std::string> reported_;
};

}  // namespace zv
