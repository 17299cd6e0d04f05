/*
 * Captures the frame, presents it as a photo and writes it to the gallery on request.
 * TakeScreenShotNow starts Capture, which keeps the picture in photoScreenShot, flashes, fills the
 * photo frame and fires the two callbacks in turn, even when no picture could be taken. A click on
 * the save button passes the picture to SaveImage, and CleanPhoto, also run on disabling, puts the
 * frame back for the next photo.
 */
#include "result/take_photo.h"

#include <string>

#include "audio/audio_manager.h"
#include "content/assets_utils.h"
#include "content/so_data_sound.h"
#include "monetization/ads_manager.h"
#include "platform/engine.h"
#include "platform/image/png_encoder.h"
#include "platform/log/log.h"
#include "platform/particles/particle_burst.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/sdk/services.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/raw_image.h"
#include "services/analytic_handle.h"

namespace zevora {

int32_t TakePhoto::INDEX_SAVE_IMAGE() {
    return zv::prefs().GetInt("INDEX_SAVE_IMAGE", 0);
}

void TakePhoto::SetINDEX_SAVE_IMAGE(int32_t v) {
    zv::prefs().SetInt("INDEX_SAVE_IMAGE", v);
    zv::prefs().Save();
}

std::string TakePhoto::PhotoFileName(int32_t n) {
    return "Zevora_" + std::to_string(n) + ".png";
}

// Cuts the picture's longer side relative to the frame and keeps the cut centred. A 1000 by 2000
// picture in a square frame has aspect 0.5 against 1, so h = 0.5 and the result is {0, 0.25, 1,
// 0.5}. Empty sizes give the whole picture, which avoids a division by zero.
zv::Rect TakePhoto::CoverCrop(const zv::Texture& picture, zv::Vec2 frame) {
    if (picture.width <= 0 || picture.height <= 0 || frame.x <= 0 || frame.y <= 0) return {0, 0, 1, 1};
    const float pictureAspect = static_cast<float>(picture.width) / static_cast<float>(picture.height);
    const float frameAspect = frame.x / frame.y;
    if (pictureAspect > frameAspect) {
        const float w = frameAspect / pictureAspect;
        return {(1 - w) / 2, 0, w, 1};
    }
    const float h = pictureAspect / frameAspect;
    return {0, (1 - h) / 2, 1, h};
}

void TakePhoto::Awake() {
    // zoomChill stays out of the entrance list because Capture starts it later, after onPhoto.
    for (zv::TweenAnimation* a : object().GetAllInChildren<zv::TweenAnimation>(true))
        if (a != zoomChill) animations.push_back(a);
    if (buttonSaveImage) _connections += buttonSaveImage->onClick.Subscribe([this] { OnClickSave(); }, this);
}

void TakePhoto::OnDisable() {
    CleanPhoto();
}

void TakePhoto::TakeScreenShotNow(std::function<void()> onPhoto, std::function<void()> onPhotoDelay) {
    StartRoutine(Capture(std::move(onPhoto), std::move(onPhotoDelay)));
}

// The callbacks are taken by value so that they live in the coroutine across its waits; references
// could dangle.
zv::Routine TakePhoto::Capture(std::function<void()> onPhoto, std::function<void()> onPhotoDelay) {
    co_await zv::EndOfFrame();
    if (buttonSaveImage) buttonSaveImage->object().SetActive(true);
    zv::IScreenCapture* capture = zv::engine().service<zv::IScreenCapture>();
    photoScreenShot = capture ? capture->CaptureFrame() : nullptr;
    if (!photoScreenShot) {
        // The result goes on without its photo: nothing to show or save.
        zv::Log::Warning("PHOTO: the screen could not be captured - the result goes on without its photo");
        if (buttonSaveImage) buttonSaveImage->object().SetActive(false);
    }
    // The flash starts after the capture, so it is not in the picture.
    if (plash) {
        plash->object().SetActive(true);
        plash->Play();
        if (auto sound = AssetsUtils::so_DataSound())
            if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(sound->soundTakePhoto);
    }
    co_await zv::WaitForSeconds(0.5);
    // Checked again because CleanPhoto can drop the picture during the wait.
    if (photoScreenShot) {
        for (zv::TweenAnimation* a : animations) a->RebuildAndPlay();
        if (image) {
            image->SetTexture(photoScreenShot);
            image->uvRect = CoverCrop(*photoScreenShot, image->object().rect().size());
        }
        if (canvasGroup) {
            canvasGroup->alpha = 1;
            canvasGroup->interactable = true;
            canvasGroup->blocksRaycasts = true;
        }
    }
    if (onPhoto) onPhoto();
    if (photoScreenShot && zoomChill) zoomChill->RebuildAndPlay();
    // The delay counts from onPhoto, so onPhotoDelay comes about 2 s after the capture.
    StartRoutine(CallAfter(1.5, std::move(onPhotoDelay)));
}

zv::Routine TakePhoto::CallAfter(double seconds, std::function<void()> fn) {
    co_await zv::WaitForSeconds(seconds);
    if (fn) fn();
}

void TakePhoto::OnClickSave() {
    // The routine gets its own shared pointer, so CleanPhoto can release photoScreenShot while the
    // saving goes on.
    StartRoutine(SaveImage(photoScreenShot));
    if (buttonSaveImage) buttonSaveImage->object().SetActive(false);
    SendAnalyticsEvent("Save_Win_Result");
}

// wasPauseAppByAds is raised before the wait and lowered at the single exit below; an early return
// added in between would leave it set.
zv::Routine TakePhoto::SaveImage(std::shared_ptr<zv::Texture> photo) {
    AdsManager* ads = AdsManager::Instance();
    if (ads) ads->wasPauseAppByAds = true;
    co_await zv::EndOfFrame();
    if (photo) {
        auto* services = zv::engine().service<zv::Services>();
        zv::IGallery* gallery = services ? services->gallery : nullptr;
        // Captures nothing, so the gallery may call it after this routine has ended.
        auto report = [](bool ok, const std::string& path) {
            zv::Log::Message(std::string("Media save result: ") + (ok ? "True" : "False") + " " + path);
        };
        if (!gallery) {
            zv::Log::Warning("PHOTO: no gallery on this device - the photo is not saved");
            report(false, "");
        } else {
            // A photo of an earlier install (or before the store was reset) keeps its file:
            // the number moves on to the first free one.
            int32_t index = INDEX_SAVE_IMAGE();
            // With 0 stored and Zevora_0.png and Zevora_1.png present, the photo becomes number 2
            // and 3 is stored. The limit ends the search even if Exists keeps answering true.
            for (int tries = 0; tries < 100000 && gallery->Exists(kAlbum, PhotoFileName(index)); ++tries)
                ++index;
            gallery->SaveImage(zv::EncodePng(*photo), kAlbum, PhotoFileName(index), report);
            // Moves on whatever report is told, so a failed save still uses up its number.
            SetINDEX_SAVE_IMAGE(index + 1);
        }
    }
    if (ads) ads->wasPauseAppByAds = false;
}

void TakePhoto::CleanPhoto() {
    if (canvasGroup) {
        canvasGroup->alpha = 0;
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
    photoScreenShot.reset();
    if (image) image->SetTexture(nullptr);
    if (plash) plash->object().SetActive(false);
    if (zoomChill) zoomChill->Kill();
    if (rect) {
        rect->rect().localRotation = 0;
        rect->rect().localScale = {1, 1, 1};
        rect->rect().anchoredPosition = {0, 0};
    }
}

}  // namespace zevora
