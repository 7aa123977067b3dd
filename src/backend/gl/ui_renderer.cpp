// UI upload and draw: streamed vertex data, partial glyph-atlas uploads, alpha blending.
#include "backend/gl/ui_renderer.hpp"
#include "backend/gl/gl.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "backend/gl/shaders.hpp"
#include "backend/gl/ui_runs.hpp"

namespace br::render {

namespace {

// Window pixels (x0, y0, x1, y1, y down) that a later shape of the batch paints over completely:
// inside an opaque, unrotated plain box that covers the whole window, away from its rounded
// corners and soft edges. Anything drawn there before it cannot show. Empty when no such box.
glm::ivec4 covered_rect(const UiBatch& batch, const RefMapping& mapping, size_t& cover_index) {
    for (size_t i = batch.shape_count(); i-- > 0;) {
        const UiVertex* q = &batch.vertices()[i * 4];
        if (batch.kind_of(i) != ShapeKind::Box || q->shape.w > 0.0f) continue;
        if (q->fill0.a < 1.0f || q->fill1.a < 1.0f || (q->shape.z > 0.0f && q->line.a < 1.0f))
            continue;
        if (q[0].pos.y != q[1].pos.y || q[0].pos.x != q[3].pos.x) continue;  // turned
        const glm::vec2 center = (q[0].pos + q[2].pos) * 0.5f;
        const glm::vec2 lo = mapping.to_window(center - q->half);
        const glm::vec2 hi = mapping.to_window(center + q->half);
        if (lo.x > 0.0f || lo.y > 0.0f || hi.x < mapping.window.x || hi.y < mapping.window.y)
            continue;
        // Clear of the corners' curve and of the edges' anti-aliasing, with a pixel to spare.
        const float inset = q->shape.y * mapping.scale + 3.0f;
        cover_index = i;
        return {static_cast<int>(std::ceil(std::max(lo.x, 0.0f) + inset)),
                static_cast<int>(std::ceil(std::max(lo.y, 0.0f) + inset)),
                static_cast<int>(std::floor(std::min(hi.x, mapping.window.x) - inset)),
                static_cast<int>(std::floor(std::min(hi.y, mapping.window.y) - inset))};
    }
    return {0, 0, 0, 0};
}

// Draws a run of shapes only outside `covered` (window pixels, y down), with up to four scissor
// bands, each kept inside `clip` when given; `target` is the framebuffer's size.
void draw_around(glm::ivec4 covered, glm::ivec2 target, const PixelRect* clip, GLsizei count,
                 const void* offset) {
    const int w = target.x, h = target.y;
    // GL's scissor counts rows from the bottom.
    const glm::ivec4 bands[] = {
        {0, h - covered.y, w, covered.y},                                  // above
        {0, 0, w, h - covered.w},                                          // below
        {0, h - covered.w, covered.x, covered.w - covered.y},              // left
        {covered.z, h - covered.w, w - covered.z, covered.w - covered.y},  // right
    };
    glEnable(GL_SCISSOR_TEST);
    for (glm::ivec4 b : bands) {
        if (clip) {
            // Both in GL's rows from the bottom.
            const PixelRect band{b.x, b.y, b.x + b.z, b.y + b.w};
            const PixelRect c = intersect(band, {clip->x0, h - clip->y1, clip->x1, h - clip->y0});
            b = {c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
        }
        if (b.z <= 0 || b.w <= 0) continue;
        glScissor(b.x, b.y, b.z, b.w);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset);
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

UiRenderer::~UiRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (font_tex_) glDeleteTextures(1, &font_tex_);
}

bool UiRenderer::init(bool gles, std::string& error) {
    gles_ = gles;
    // Boxes are in every frame; the other kinds' programs are built at their first use, so the
    // first frame builds only what it shows.
    if (!build(ShapeKind::Box, error)) return false;
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto attrib = [](GLuint index, GLint count, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attrib(0, 2, offsetof(UiVertex, pos));
    attrib(1, 2, offsetof(UiVertex, local));
    attrib(2, 2, offsetof(UiVertex, half));
    attrib(3, 4, offsetof(UiVertex, shape));
    attrib(4, 4, offsetof(UiVertex, fill0));
    attrib(5, 4, offsetof(UiVertex, fill1));
    attrib(6, 4, offsetof(UiVertex, line));
    attrib(7, 4, offsetof(UiVertex, extra));
    glBindVertexArray(0);

    glGenTextures(1, &font_tex_);
    clear_atlas();
    set_edge_clamped_filter(GL_LINEAR);
    return true;
}

bool UiRenderer::build(ShapeKind kind, std::string& error) {
    const auto k = program_slot(kind);
    built_[k] = true;
    if (!started_[k]) start_program(k);
    ok_[k] = programs_[k].finish(error);
    return ok_[k];
}

void UiRenderer::start_program(int slot) {
    started_[slot] = true;
    // KIND -1: an outline of any kind, read from the quad.
    const std::string define = "#define KIND " + std::to_string(slot == 0 ? -1 : slot) + "\n";
    programs_[slot].start(gles_, shaders::kUiVertex, shaders::kUiFragment, define);
}

void UiRenderer::start_programs() {
    for (int k = 0; k < kShapeKinds; ++k) {
        const int slot = program_slot(static_cast<ShapeKind>(k));
        if (!started_[slot]) start_program(slot);
    }
}

// Boxes, stars and triangles share a program: each program the driver compiles costs it the better
// part of a MiB on a software rasteriser, and the three are all outlines filled the same way.
int UiRenderer::program_slot(ShapeKind kind) {
    return kind == ShapeKind::Star || kind == ShapeKind::Triangle ? 0 : static_cast<int>(kind);
}

const GlProgram* UiRenderer::program(ShapeKind kind) {
    const auto k = program_slot(kind);
    if (!built_[k]) {
        std::string error;
        if (!build(kind, error) && log_)
            log_("render: shapes of kind " + std::to_string(k) + " are not drawn: " + error);
    }
    return ok_[k] ? &programs_[k] : nullptr;
}

void UiRenderer::set_state(glm::ivec2 target) {
    glViewport(0, 0, target.x, target.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_tex_);
}

bool UiRenderer::warm_up(glm::ivec2 target) {
    while (warm_kind_ < kShapeKinds && drawn_[warm_kind_]) ++warm_kind_;
    if (warm_kind_ >= kShapeKinds) return false;
    const int k = warm_kind_++;
    drawn_[k] = true;
    warm_up_kind(k, target);
    return true;
}

void UiRenderer::warm_up_kind(int kind, glm::ivec2 target) {
    const GlProgram* p = program(static_cast<ShapeKind>(kind));
    if (!p) return;
    // One quad over the whole target, in the state draw() uses, kept to one pixel.
    UiVertex quad[4] = {};
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) quad[i].pos = corners[i];
    const std::uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    set_state(target);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STREAM_DRAW);
    p->use();
    p->set("u_xform", glm::vec4(1.0f, 1.0f, 0.0f, 0.0f));
    p->set("u_font", 0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

// Glyphs are filtered a texel past their edges, so the gaps between them must read 0. Fresh
// zeroed pages from calloc cost no memory until written, and the driver only reads them.
void UiRenderer::clear_atlas() {
    ++atlas_version_;
    glBindTexture(GL_TEXTURE_2D, font_tex_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const size_t texels = static_cast<size_t>(FontAtlas::kAtlasSize) * FontAtlas::kAtlasSize;
    const std::unique_ptr<void, decltype(&std::free)> zeros(std::calloc(texels, 1), &std::free);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, zeros.get());
}

void UiRenderer::upload_glyphs(FontAtlas& font) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_tex_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const FontAtlas::Bitmap& b : font.take_new_bitmaps()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, b.x, b.y, b.width, b.height, GL_RED, GL_UNSIGNED_BYTE,
                        b.pixels.data());
    }
}

void UiRenderer::draw(const UiBatch& batch, FontAtlas& font, const RefMapping& mapping,
                      glm::ivec2 target, const PixelRect* clip) {
    upload_glyphs(font);
    if (batch.indices().empty()) return;
    set_state(target);
    // GL's scissor counts rows from the bottom.
    const auto scissor = [&](const PixelRect& r) {
        glScissor(r.x0, target.y - r.y1, r.x1 - r.x0, r.y1 - r.y0);
    };
    if (clip) {
        glEnable(GL_SCISSOR_TEST);
        scissor(*clip);
    }
    // Reference pixels to clip space, y flipped.
    const glm::vec2 px_to_ndc = 2.0f / mapping.window;
    const glm::vec4 xform(mapping.scale * px_to_ndc.x, -mapping.scale * px_to_ndc.y,
                          mapping.offset.x * px_to_ndc.x - 1.0f,
                          1.0f - mapping.offset.y * px_to_ndc.y);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(UiVertex)),
                 batch.vertices().data(), GL_STREAM_DRAW);
    order_runs(batch, mapping, clip, order_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(order_.indices.size() * sizeof(std::uint32_t)),
                 order_.indices.data(), GL_STREAM_DRAW);
    // A menu backdrop under a full-screen panel shows only round the panel's corners and edges:
    // it is drawn there alone, which saves shading a whole screen of it (the splash).
    size_t cover = batch.shape_count();
    const glm::ivec4 covered = covered_rect(batch, mapping, cover);
    const bool around = covered.z > covered.x && covered.w > covered.y;
    for (const UiRun& run : order_.runs) {
        const GlProgram* program = this->program(run.kind);
        drawn_[static_cast<int>(run.kind)] = true;
        if (!program) continue;
        program->use();
        program->set("u_xform", xform);
        program->set("u_font", 0);
        const auto count = static_cast<GLsizei>(run.shapes * 6);
        const auto* offset = reinterpret_cast<const void*>(run.first * sizeof(std::uint32_t));
        if (around && run.kind == ShapeKind::Backdrop && run.last_shape < cover) {
            draw_around(covered, target, clip, count, offset);
            if (clip) {
                glEnable(GL_SCISSOR_TEST);
                scissor(*clip);
            }
        } else {
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset);
        }
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

}  // namespace br::render
