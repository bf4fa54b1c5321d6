// Images and a small drawing canvas over cairo image surfaces (32-bit ARGB,
// premultiplied). Canvas coordinates are view coordinates: points, y up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "UIGeometry.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;
class PlatformBundle;

namespace ui
{

struct Color
{
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
};

// One pixel, not premultiplied.
struct Pixel
{
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;
    bool operator==(const Pixel& o) const
    {
        return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
    }
};

class Image
{
public:
    // Null when the file is missing or not a PNG.
    static std::shared_ptr<Image> FromPngFile(const std::string& path);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int width() const;
    int height() const;
    // x from the left, y from the bottom; transparent black outside.
    Pixel pixelAt(int x, int y) const;
    cairo_surface_t* surface() const { return m_surface; }

private:
    friend class Canvas;
    explicit Image(cairo_surface_t* surface) : m_surface(surface) {}
    cairo_surface_t* m_surface;
};

// The bundle's image of a name. Images are stored as PNG whatever type the
// name gives: "staple.tiff" and "staple" both load Resources/staple.png.
// Null when the bundle has no such image.
std::shared_ptr<Image> BundleImageNamed(const PlatformBundle& bundle, const std::string& name);
// The path that BundleImageNamed loads, or empty.
std::string BundleImagePath(const PlatformBundle& bundle, const std::string& name);

class Canvas
{
public:
    // Transparent, width x height pixels of one point each.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    void fillRect(const Rect& rect, const Color& color);
    // Scales the image into rect, composited over what is there.
    void drawImage(const Image& image, const Rect& rect);
    Pixel pixelAt(int x, int y) const;
    bool writePng(const std::string& path) const;
    // A copy of the canvas as an image.
    std::shared_ptr<Image> snapshot() const;
    // A cairo context on the canvas in view coordinates (points, y up), for
    // drawing that the canvas's own calls do not offer; the caller destroys it.
    cairo_t* createContext() const;

private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
};

}  // namespace ui
