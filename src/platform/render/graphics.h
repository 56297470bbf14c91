#pragma once
// The SDL window and renderer. Every frame is drawn into a 720 x 1280 logical frame (a target
// texture of an accelerated renderer, or a memory surface the software renderer draws into) and
// then shown scaled into the window, so screenshots, photos and pixel probes see the same pixels
// whatever the window size.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/texture.h"

namespace render {

struct TexImage;
struct TexHeader;

inline constexpr int kLogicalWidth = 720;
inline constexpr int kLogicalHeight = 1280;

struct GraphicsOptions {
    std::string title = "dressup";
    int windowWidth = 450, windowHeight = 800;
    // Offscreen video driver and the software renderer: no display needed, repeatable pixels.
    // Windowed, the renderer is the GPU's where there is one, else the software renderer (also
    // where OpenGL runs on the CPU, as llvmpipe does); SDL_RENDER_DRIVER picks one by name.
    bool headless = false;
    bool vsync = true;
};

class Graphics {
  public:
    // Opens a window (or the offscreen equivalent). Null with a message in `error` on failure.
    static std::unique_ptr<Graphics> Create(const GraphicsOptions& options, std::string* error);
    // A software renderer on a memory surface: no video driver at all. For tests and tools.
    static std::unique_ptr<Graphics> CreateSurface(std::string* error = nullptr);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }

    // Textures hold premultiplied pixels where the renderer can blend them (custom blend modes);
    // otherwise straight pixels with edge colours bled into transparent texels, blended normally.
    bool premultipliedBlend() const { return pmaSupported_; }
    SDL_BlendMode spriteBlendMode() const { return spriteBlend_; }
    // Vertex colour for a tint on a texture of this renderer (premultiplied where textures are).
    SDL_Color VertexColor(engine::Color c) const;
    // Takes pixels in any form (TexImage::form); converts them in place to this renderer's form.
    std::shared_ptr<Texture> CreateTexture(TexImage& image);
    // An opaque picture (a photo): 8-bit RGB rows uploaded as they are, drawn without blending.
    std::shared_ptr<Texture> CreateOpaqueTexture(const uint8_t* rgb, int width, int height);
    // Whether a .tex file with these header flags holds pixels in the form this renderer draws.
    bool TakesAsStored(uint16_t texFlags) const;
    // A texture decoded from a .tex file straight into its pixels; the file must be TakesAsStored.
    std::shared_ptr<Texture> CreateTexture(const void* file, size_t size, const TexHeader& header,
                                           std::string* error);

    // Device pixels per logical pixel of the frame being drawn: 1, or more where the window
    // shows the frame larger than 720 x 1280 (a phone's canvas at its pixel ratio). The frame is
    // then drawn at that size, the 720 x 1280 coordinates scaled into it, so that it is as sharp
    // as the screen; text is rasterised at this scale.
    float frameScale() const { return frameScaleX_; }

    void BeginFrame(engine::Color clear);
    void EndFrame();  // copies the logical frame into the window and presents
    // The last drawn logical frame as straight RGBA8, 720 x 1280.
    bool ReadFrame(std::vector<unsigned char>& rgba) const;
    // The same as 8-bit RGB rows (a photo): on our own frame read straight from its pixels.
    bool ReadFrameRgb(std::vector<unsigned char>& rgb) const;
    bool SaveFramePng(const std::string& path) const;

    // Window pixels -> logical frame pixels (letterboxed scale).
    engine::Vec2 WindowToLogical(float x, float y) const;

  private:
    // A new texture made ready to draw: blend and scale set, tracked as still (on our own frame a
    // picture starts as pixels of ours, texture.h).
    std::shared_ptr<Texture> Made(std::shared_ptr<Texture> texture, bool opaque, bool invisible);
    Graphics() = default;
    bool Init(std::string* error);
    bool CreateFrameSurface(std::string* error);
    // The window's renderer: SDL_RENDER_DRIVER's if set, else the GPU's; null for our own
    // software path (also where OpenGL runs on the CPU).
    static SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool vsync);
    void OutputSize(int& w, int& h) const;
    SDL_Rect FrameRectInWindow() const;
    // The accelerated renderer's frame target, made again at the window's frame size when that
    // changed; false when no target can be made.
    bool FitFrameTarget(std::string* error);
    // Sets `target` again, with the frame's scale when it is the frame (SDL resets the scale and
    // the clip on every change of target).
    void RestoreTarget(SDL_Texture* target) const;
    // Copies the frame surface, scaled to `dst`, into a window surface of a common format.
    bool PresentInto(SDL_Surface* out, const SDL_Rect& dst) const;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // The software renderer draws into surface_, the logical frame itself; an accelerated one
    // draws into the target texture frame_.
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    int frameWidth_ = kLogicalWidth, frameHeight_ = kLogicalHeight;
    float frameScaleX_ = 1, frameScaleY_ = 1;
    // A frame drawn larger is read back through this 720 x 1280 target (screenshots, photos).
    mutable SDL_Texture* readback_ = nullptr;
    bool headless_ = false;
    bool pmaSupported_ = false;
    SDL_BlendMode spriteBlend_ = SDL_BLENDMODE_BLEND;
};

bool WritePng(const std::string& path, const unsigned char* rgba, int width, int height);

}  // namespace render
