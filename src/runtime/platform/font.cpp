#include "runtime/platform/font.h"
#include "runtime/console.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/platform/sdl_context.h"

namespace gm {

namespace {

constexpr const char* font_folder = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* default_face = "DejaVuSans.ttf";
constexpr int default_size = 12;
// The caches of line textures and of widths start afresh past these bounds: lines are mostly
// short, but a run that draws ever new long ones (counters, timers, typed names) would
// otherwise hold thousands of wide textures.
constexpr size_t cache_limit = 2048;
constexpr size_t cache_byte_limit = size_t{4} << 20;

// A face file mapped once for every font made from it: the faces read their tables straight
// from the page cache, where opening the file for each font read it again in many small
// calls. A package update replaces the file rather than rewriting it, so the mapping stays.
struct FaceFile {
    void* bytes = nullptr;
    size_t size = 0;
};

struct Face {
    TTF_Font* ttf = nullptr;   // null: estimated metrics only
    int point_size = default_size;
};

std::map<std::string, FaceFile> face_files;   // by path
const FaceFile file_missing;
std::map<int, Face> faces;
Face default_font;
bool default_loaded = false;
std::unordered_map<std::string, TextureView> line_cache;
size_t line_cache_bytes = 0;   // the texels of the cached textures, 4 bytes each
// Widths of lines measured, by the same key: the text is shaped again for every measure, and
// most lines are measured every frame they are drawn (and before, to lay them out).
std::unordered_map<std::string, int> width_cache;

std::string cache_key(int font, std::string_view line) {
    std::string key = std::to_string(font);
    key += '\x1f';
    key += line;
    return key;
}

bool ttf_ready() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() == 0) return true;
    console_printf("fonts: SDL_ttf could not start: %s\n", TTF_GetError());
    return false;
}

const FaceFile& mapped(const std::string& path) {
    auto known = face_files.find(path);
    if (known != face_files.end()) return known->second;
    FaceFile file;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info{};
    if (fd >= 0 && fstat(fd, &info) == 0 && info.st_size > 0 && info.st_size <= INT32_MAX) {
        void* bytes = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (bytes != MAP_FAILED) file = {bytes, static_cast<size_t>(info.st_size)};
    }
    if (fd >= 0) ::close(fd);
    if (!file.bytes) return file_missing;   // tried again when next asked for: it may appear
    return face_files.emplace(path, file).first->second;
}

void unmap_face_files() {
    for (auto& [path, file] : face_files)
        if (file.bytes) munmap(file.bytes, file.size);
    face_files.clear();
}

Face load(const std::string& face_file, int point_size, bool bold) {
    Face face{nullptr, point_size > 0 ? point_size : default_size};
    std::string path = face_file.find('/') == std::string::npos
                           ? std::string(font_folder) + face_file
                           : face_file;
    const FaceFile& file = mapped(path);
    if (file.bytes && ttf_ready())
        face.ttf = TTF_OpenFontRW(SDL_RWFromConstMem(file.bytes, static_cast<int>(file.size)), 1, face.point_size);
    if (!face.ttf) {
        console_printf("font \"%s\" could not be loaded; its text is measured but not drawn\n",
                    path.c_str());
        return face;
    }
    if (bold && face_file.find("Bold") == std::string::npos)
        TTF_SetFontStyle(face.ttf, TTF_STYLE_BOLD);
    return face;
}

const Face& face_of(int font) {
    auto it = faces.find(font);
    if (it != faces.end()) return it->second;
    if (!default_loaded) {
        default_font = load(default_face, default_size, false);
        default_loaded = true;
    }
    return default_font;
}

void close(Face& face) {
    if (face.ttf) TTF_CloseFont(face.ttf);
    face.ttf = nullptr;
}

// Code points, for estimated widths.
int glyph_count(std::string_view s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

void font_define(int font, const std::string& face_file, int point_size, bool bold) {
    auto it = faces.find(font);
    if (it != faces.end()) close(it->second);
    font_release_textures();
    width_cache.clear();
    faces[font] = load(face_file, point_size, bold);
}

bool font_exists(int font) { return faces.count(font) > 0; }

int font_line_height(int font) {
    const Face& face = face_of(font);
    if (face.ttf) return TTF_FontHeight(face.ttf);
    return static_cast<int>(std::lround(face.point_size * 1.17));
}

int font_text_width(int font, std::string_view line) {
    if (line.empty()) return 0;
    const Face& face = face_of(font);
    if (!face.ttf) return static_cast<int>(std::lround(glyph_count(line) * face.point_size * 0.6));
    std::string key = cache_key(font, line);
    auto known = width_cache.find(key);
    if (known != width_cache.end()) return known->second;
    int w = 0, h = 0;
    TTF_SizeUTF8(face.ttf, key.c_str() + key.size() - line.size(), &w, &h);
    if (width_cache.size() >= cache_limit) width_cache.clear();
    width_cache.emplace(std::move(key), w);
    return w;
}

namespace {

// The line's pixels kept beside its texture when the texture holds them unconverted, so that
// the CPU can draw the line as the renderer would.
void keep_line_pixels(SDL_Texture* texture, const SDL_Surface* surface) {
    Uint32 format = 0;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface) ||
        SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 || format != SDL_PIXELFORMAT_ARGB8888)
        return;
    std::vector<uint32_t> rgba;
    rgba.reserve(static_cast<size_t>(surface->w) * surface->h);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) rgba.push_back(row[x] << 8 | row[x] >> 24);
    }
    texture_keep_pixels(texture, surface->w, surface->h, std::move(rgba));
}

}  // namespace

TextureView font_line_texture(int font, const std::string& line) {
    SDL_Renderer* renderer = sdl_context().renderer;
    const Face& face = face_of(font);
    if (line.empty() || !face.ttf || !renderer) return {};
    std::string key = cache_key(font, line);
    auto hit = line_cache.find(key);
    if (hit != line_cache.end()) return hit->second;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face.ttf, line.c_str(), {255, 255, 255, 255});
    if (!surface) return {};
    const size_t bytes = size_t(surface->w) * size_t(surface->h) * 4;
    if (line_cache.size() >= cache_limit || line_cache_bytes + bytes > cache_byte_limit) font_release_textures();
    TextureView view{SDL_CreateTextureFromSurface(renderer, surface), surface->w, surface->h};
    if (view.texture) keep_line_pixels(view.texture, surface);
    SDL_FreeSurface(surface);
    if (!view.texture) return {};
    line_cache.emplace(std::move(key), view);
    line_cache_bytes += bytes;
    return view;
}

void font_release_textures() {
    for (auto& [key, view] : line_cache) {
        texture_forget_pixels(view.texture);
        SDL_DestroyTexture(view.texture);
    }
    line_cache.clear();
    line_cache_bytes = 0;
}

void font_store_clear() {
    font_release_textures();
    width_cache.clear();
    for (auto& [index, face] : faces) close(face);
    faces.clear();
    close(default_font);
    default_loaded = false;
    unmap_face_files();   // after every face made from them is closed
    if (TTF_WasInit()) TTF_Quit();
}

}  // namespace gm
