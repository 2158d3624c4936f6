/*
 * Copies a rectangle of the screen into memory as plain colours. The constructor does the GDI work
 * and releases its handles, so comparing, reading and saving use the copy and aren't affected by
 * later drawing. Settled builds on this by capturing repeatedly until two copies match.
 */
#include "ScreenCapture.h"

#include <cstdint>
#include <fstream>
#include <utility>

namespace driver {

// pixels_ is sized from width_ and height_, which relies on the class declaring them before it.
Capture::Capture(const RECT& area)
    : area_(area), width_(area.right - area.left), height_(area.bottom - area.top),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
{
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    // Made from the screen's context, because a new memory context holds a monochrome bitmap and
    // would give a monochrome copy.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width_, height_);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width_, height_, screen, area.left, area.top, SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a device context.
    SelectObject(memory, previous);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> bgrx(pixels_.size());
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height_), bgrx.data(), &info, DIB_RGB_COLORS);
    // The value 0x00112233 is red 0x11, green 0x22, blue 0x33, while COLORREF keeps red in the
    // lowest byte, so the channels are repacked.
    for (std::size_t i = 0; i < bgrx.size(); ++i)
        pixels_[i] = RGB((bgrx[i] >> 16) & 0xFF, (bgrx[i] >> 8) & 0xFF, bgrx[i] & 0xFF);

    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// Tries for about five seconds at least; a window that keeps changing yields its latest capture,
// with no sign that it never settled. The frame is read again each time because the window may
// move or resize.
Capture Capture::Settled(HWND window)
{
    RECT frame;
    GetWindowRect(window, &frame);
    Capture last(frame);
    for (int attempt = 0; attempt < 50; ++attempt) {
        Sleep(100);
        GetWindowRect(window, &frame);
        Capture next(frame);
        if (next.SameAs(last))
            break;
        last = std::move(next);
    }
    return last;
}

bool Capture::SameAs(const Capture& other) const
{
    return EqualRect(&area_, &other.area_) && pixels_ == other.pixels_;
}

COLORREF Capture::At(int x, int y) const
{
    // With left 100, top 50 and width 10, the point (103, 52) is at index 2 * 10 + 3 = 23.
    return pixels_[static_cast<std::size_t>(y - area_.top) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x - area_.left)];
}

bool Capture::Save(const std::wstring& path) const
{
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 and takes 16.
    const int rowBytes = (width_ * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width_;
    header.biHeight = height_;  // bottom-up, as every reader expects
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(rowBytes * height_);
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + header.biSizeImage;

    std::ofstream out(path.c_str(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&header), sizeof(header));
    // Reused for every row; the padding bytes at its end are never written and stay zero.
    std::vector<unsigned char> row(static_cast<std::size_t>(rowBytes), 0);
    // A positive height means the bottom row comes first in the file.
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            const COLORREF pixel = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                           static_cast<std::size_t>(x)];
            row[static_cast<std::size_t>(x) * 3] = GetBValue(pixel);
            row[static_cast<std::size_t>(x) * 3 + 1] = GetGValue(pixel);
            row[static_cast<std::size_t>(x) * 3 + 2] = GetRValue(pixel);
        }
        out.write(reinterpret_cast<const char*>(row.data()), rowBytes);
    }
    // A failed open leaves the stream in a failed state that later writes don't clear, so it shows
    // up here as false.
    return static_cast<bool>(out);
}

}  // namespace driver
