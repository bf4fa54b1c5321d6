/*
 * Loads PNG images and paints on pixel surfaces through cairo, hiding that cairo stores rows top
 * down while callers count y from the bottom. Image and Canvas each own one surface from
 * construction to destruction, and both read pixels through the same helper. Canvas opens a fresh
 * context for each drawing call, so no transform or source colour carries over to the next. Bundle
 * images are found by turning a name into a checked resource path first, then loading that file.
 */
#include "Image.h"

#include <cairo.h>

#include "PlatformBundle.h"
#include "PlatformFiles.h"

namespace ui
{

namespace
{

Pixel PixelOf(cairo_surface_t* surface, int x, int y)
{
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    if (x < 0 || y < 0 || x >= width || y >= height)
        return Pixel();
    // Cairo may hold back drawing; its buffer can be read directly only after a flush.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // View y counts from the bottom but rows are stored from the top: in a surface 10 high, y 0
    // reads row 9.
    const int row = height - 1 - y;
    // The stride is in bytes and may exceed width * 4, so rows are stepped by it. Reading a whole
    // native-endian word keeps alpha in the top byte on any machine.
    const uint32_t argb = *reinterpret_cast<const uint32_t*>(data + row * stride + x * 4);
    Pixel p;
    p.alpha = static_cast<uint8_t>(argb >> 24);
    // Leaves the colour at zero, and keeps the division below from dividing by zero.
    if (p.alpha == 0)
        return p;
    // Undo the premultiplication, rounding to nearest.
    auto channel = [&](int shift) {
        const unsigned v = (argb >> shift) & 0xFF;
        // Adding half of alpha before dividing rounds to nearest: stored 64 at alpha 128 gives
        // (16320 + 64) / 128 = 128.
        return static_cast<uint8_t>((v * 255 + p.alpha / 2) / p.alpha);
    };
    p.red = channel(16);
    p.green = channel(8);
    p.blue = channel(0);
    return p;
}

// Drawing in view coordinates: y up.
void FlipToViewCoordinates(cairo_t* cr, int height)
{
    // The order matters: with the translation first, view y lands at height - y, so y 0 is the
    // bottom edge.
    cairo_translate(cr, 0, height);
    cairo_scale(cr, 1, -1);
}

}  // namespace

std::shared_ptr<Image> Image::FromPngFile(const std::string& path)
{
    if (!IsReadableFile(path))
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    // On failure cairo returns an error surface, not null, so the status must be asked and the
    // surface still released.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // The constructor is private, which rules out make_shared; the new Image takes over the
    // surface.
    return std::shared_ptr<Image>(new Image(surface));
}

Image::~Image()
{
    cairo_surface_destroy(m_surface);
}

int Image::width() const
{
    return cairo_image_surface_get_width(m_surface);
}
int Image::height() const
{
    return cairo_image_surface_get_height(m_surface);
}
Pixel Image::pixelAt(int x, int y) const
{
    return PixelOf(m_surface, x, y);
}

std::string BundleImagePath(const PlatformBundle& bundle, const std::string& name)
{
    std::string base = name;
    const size_t slash = base.rfind('/');
    const size_t dot = base.rfind('.');
    // Only a dot after the last slash starts an extension, and a leading dot does not: ".png"
    // stays whole, while "a.b.tiff" becomes "a.b".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash) && dot > 0)
        base.resize(dot);
    // A name is one file in Resources, never a path out of it.
    if (base.empty() || base.find('/') != std::string::npos || base == "." || base == "..")
        return std::string();
    return bundle.PathForResource(base, "png");
}

std::shared_ptr<Image> BundleImageNamed(const PlatformBundle& bundle, const std::string& name)
{
    const std::string path = BundleImagePath(bundle, name);
    return path.empty() ? nullptr : Image::FromPngFile(path);
}

// The surface is made from the clamped members, so they must stay declared before it in the class.
// A negative size becomes 0.
Canvas::Canvas(int width, int height)
    : m_width(width > 0 ? width : 0), m_height(height > 0 ? height : 0),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height))
{
}

Canvas::~Canvas()
{
    cairo_surface_destroy(m_surface);
}

void Canvas::fillRect(const Rect& rect, const Color& color)
{
    cairo_t* cr = cairo_create(m_surface);
    FlipToViewCoordinates(cr, m_height);
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cr);
    cairo_destroy(cr);
}

void Canvas::drawImage(const Image& image, const Rect& rect)
{
    // Empty sizes would divide by zero below or give a scale that cairo cannot invert.
    if (image.width() <= 0 || image.height() <= 0 || rect.width <= 0 || rect.height <= 0)
        return;
    cairo_t* cr = cairo_create(m_surface);
    FlipToViewCoordinates(cr, m_height);
    // The image's rows run top down: flip it back inside its rectangle.
    cairo_translate(cr, rect.x, rect.y + rect.height);
    // The origin is now the rectangle's top left. For an image 10 high in a rectangle at y 20 with
    // height 30, the origin is y 50 and the scale -3, so the last row ends at 20.
    cairo_scale(cr, rect.width / image.width(), -rect.height / image.height());
    cairo_set_source_surface(cr, image.surface(), 0, 0);
    // Edges keep their colour instead of fading into what lies outside the image.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    // Measured in image pixels, which the scale maps onto rect. It also bounds the padded source,
    // which would otherwise extend without limit.
    cairo_rectangle(cr, 0, 0, image.width(), image.height());
    cairo_fill(cr);
    cairo_destroy(cr);
}

cairo_t* Canvas::createContext() const
{
    cairo_t* cr = cairo_create(m_surface);
    FlipToViewCoordinates(cr, m_height);
    return cr;
}

Pixel Canvas::pixelAt(int x, int y) const
{
    return PixelOf(m_surface, x, y);
}

bool Canvas::writePng(const std::string& path) const
{
    return cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::shared_ptr<Image> Canvas::snapshot() const
{
    // Both surfaces store rows the same way, so no flip is needed. Later drawing on the canvas
    // does not reach the copy.
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, m_surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return std::shared_ptr<Image>(new Image(copy));
}

}  // namespace ui
