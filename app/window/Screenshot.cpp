/*
 * Reads the bound framebuffer back as RGB bytes, turns the rows over in place and hands them to
 * stb_image_write.
 */
#include "app/window/Screenshot.h"

#include <stb_image_write.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/window/Gl.h"

namespace app {

bool WriteScreenshot(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    const size_t stride = size_t(width) * 3;
    std::vector<unsigned char> pixels(stride * size_t(height));
    // Rows are stored without padding. OpenGL's default pack alignment of 4 would pad a 5 pixel
    // wide row from 15 to 16 bytes and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows start at the bottom; image files start at the top.
    std::vector<unsigned char> row(stride);
    // Stops at half the height; an odd middle row stays put.
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* a = pixels.data() + size_t(y) * stride;
        unsigned char* b = pixels.data() + size_t(height - 1 - y) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    if (!stbi_write_png(path.c_str(), width, height, 3, pixels.data(), int(stride))) {
        std::fprintf(stderr, "raft: cannot write the screenshot to %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace app
