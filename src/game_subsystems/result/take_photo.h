// The photo of the finished look: at the end of the tapping phase the whole screen is
// captured, the camera flashes, and half a second later the picture shows as a framed
// photo with a button that saves it to the player's gallery (album "Zevora").
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/event/channel.h"
#include "platform/math/vec.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "result/result_interfaces.h"

namespace zv {
class Button;
class CanvasGroup;
class ParticleBurst;
class RawImage;
class SceneObject;
class TweenAnimation;
struct Texture;
}  // namespace zv

namespace zevora {

class TakePhoto : public zv::Component, public IPhoto {
  public:
    static constexpr const char* kAlbum = "Zevora";

    // Numbers the saved photos ("INDEX_SAVE_IMAGE"; each write is saved at once).
    static int32_t INDEX_SAVE_IMAGE();
    static void SetINDEX_SAVE_IMAGE(int32_t v);
    // "Zevora_<n>.png".
    static std::string PhotoFileName(int32_t n);

    zv::RawImage* image = nullptr;
    std::shared_ptr<zv::Texture> photoScreenShot;
    zv::ParticleBurst* plash = nullptr;
    std::vector<zv::TweenAnimation*> animations;  // the photo's entrance
    zv::SceneObject* rect = nullptr;              // the photo frame
    zv::CanvasGroup* canvasGroup = nullptr;
    zv::TweenAnimation* zoomChill = nullptr;
    zv::Button* buttonSaveImage = nullptr;

    // The part of the picture (uv, 0..1) that fills a frame of that size without stretching.
    static zv::Rect CoverCrop(const zv::Texture& picture, zv::Vec2 frame);

    void TakeScreenShotNow(std::function<void()> onPhoto, std::function<void()> onPhotoDelay) override;
    void CleanPhoto() override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    zv::Routine Capture(std::function<void()> onPhoto, std::function<void()> onPhotoDelay);
    zv::Routine CallAfter(double seconds, std::function<void()> fn);
    zv::Routine SaveImage(std::shared_ptr<zv::Texture> photo);
    void OnClickSave();

    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
