#pragma once

#include <memory>
#include <string>

#include "engine/render/device_textures.h"
#include "engine/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace farland {

// The system's window and its graphics device.
class Display {
 public:
  // Opens at the screen's size. Throws when there is no display.
  Display(const std::string& title, bool headless);

  void Draw(const DrawList& list);
  // What has been drawn and not yet presented.
  Bitmap ReadPixels() const;
  void Present();

  // Tells the screen the size of the window.
  void ReportSize() const;
  // Screen pixels to a point of the window; above 1 on a dense display.
  float PixelsPerPoint() const;
  // The device has lost its textures.
  void Recover();

 private:
  template <class T>
  using Handle = std::unique_ptr<T, void (*)(T*)>;

  struct VideoSystem {
    explicit VideoSystem(bool headless);
    ~VideoSystem();
  };

  void FitToScreen();
  SDL_Texture* Upload(const std::shared_ptr<Texture>& texture);
  // Without indices, each three vertices are a triangle.
  void DrawTriangles(SDL_Texture* texture, const Vertex& first, int vertexCount, const DrawList::Index* indices,
                     int indexCount);

  bool _Headless;
  bool _Software = false;  // SDL's software renderer, which must be given large triangles in pieces
  VideoSystem _Video;
  Handle<SDL_Window> _Window;
  Handle<SDL_Renderer> _Renderer;
  DeviceTextures<Handle<SDL_Texture>> _Textures;
};

}  // namespace farland
