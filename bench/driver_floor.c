// The memory the drawing stack takes before the game adds anything: SDL's GL renderer on the
// machine's driver (Mesa's llvmpipe here), the kinds of draws the game makes (textured and
// blended, textured and opaque, untextured, a clear), and nothing else linked in.
//   zevora_driver_floor [--headless] [--frames N] [--no-draw] [--size WxH]
// Prints "floor: PEAK kB peak, RSS kB resident" (the kernel's VmHWM and VmRSS) after the
// frames; scripts/bench sets the game's peak against it.
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static long status_kb(const char* key) {
    FILE* f = fopen("/proc/self/status", "r");
    char line[256];
    long kb = -1;
    size_t n = strlen(key);
    while (f && fgets(line, sizeof line, f))
        if (strncmp(line, key, n) == 0) kb = strtol(line + n + 1, NULL, 10);
    if (f) fclose(f);
    return kb;
}

int main(int argc, char** argv) {
    int headless = 0, frames = 30, draw = 1, w = 540, h = 960;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--headless") == 0)
            headless = 1;
        else if (strcmp(argv[i], "--no-draw") == 0)
            draw = 0;
        else if (strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = atoi(argv[++i]);
        else if (strcmp(argv[i], "--size") == 0 && i + 1 < argc && sscanf(argv[++i], "%dx%d", &w, &h) == 2)
            continue;
        else {
            fprintf(stderr, "usage: %s [--headless] [--frames N] [--no-draw] [--size WxH]\n", argv[0]);
            return 2;
        }
    }
    // As the game opens its window (src/engine_sdl/platform/sdl/sdl_platform.cpp).
    if (headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | (headless ? SDL_WINDOW_HIDDEN : 0));
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : NULL;
    if (!r) {
        fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    // One small page, half of it translucent.
    enum { kSide = 64 };
    static Uint32 pixels[kSide * kSide];
    for (int i = 0; i < kSide * kSide; ++i) pixels[i] = i < kSide * kSide / 2 ? 0xff4080ffu : 0x80ff8040u;
    SDL_Texture* page = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    SDL_UpdateTexture(page, NULL, pixels, kSide * 4);
    for (int f = 0; f < frames; ++f) {
        SDL_SetRenderDrawColor(r, 250, 220, 235, 255);
        SDL_RenderClear(r);
        if (draw) {
            const float x = (float)(f % 50);
            SDL_Vertex quad[4] = {{{x, 0}, {255, 255, 255, 255}, {0, 0}},
                                  {{x + 300, 0}, {255, 255, 255, 255}, {1, 0}},
                                  {{x + 300, 300}, {255, 255, 255, 200}, {1, 1}},
                                  {{x, 300}, {255, 255, 255, 200}, {0, 1}}};
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(r, page, quad, 4, indices, 6);
            SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
            for (int k = 0; k < 4; ++k) quad[k].position.y += 320;
            SDL_RenderGeometry(r, page, quad, 4, indices, 6);
            for (int k = 0; k < 4; ++k) quad[k].position.y += 320;
            SDL_RenderGeometry(r, NULL, quad, 4, indices, 6);
        }
        SDL_RenderPresent(r);
        if (headless) {
            // As the game's headless frames: wait for the driver (a pixel read back).
            Uint32 pixel = 0;
            SDL_Rect one = {0, 0, 1, 1};
            SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        } else {
            SDL_Delay(33);
        }
    }
    printf("floor: %ld kB peak, %ld kB resident (%s renderer, %dx%d, %d frames%s)\n", status_kb("VmHWM:"),
           status_kb("VmRSS:"), info.name, w, h, frames, draw ? "" : ", nothing drawn");
    SDL_DestroyTexture(page);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
