// The floor the window figures are read against: a bare SDL2 + OpenGL window that shows one cleared
// frame (start-up and memory), or a small lit scene of about 1,300 triangles (frame time).
// Usage: window_floor --size WxH [--scene] [--frames N] [--fps N] [--frame-log FILE]
// --fps holds the frame rate (as a game's frame loop would); without it frames follow at once.
#include <epoxy/gl.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

// The defaults describe one cleared frame at 540 by 960 with no pacing. An fps of 0 leaves the
// loop unthrottled, and a null log means no timings are written.
struct Args {
    int width = 540, height = 960, frames = 1, fps = 0;
    bool scene = false;
    const char* log = nullptr;
};

// Unknown options are skipped, and an option that needs a value is ignored when it is the last
// argument. Numbers that atoi cannot read become 0, so a bad --frames shows no frame at all and a
// bad --fps turns pacing off.
Args parse(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            // A partial match keeps the remaining default: "720x1280" sets both sides, while "720"
            // sets the width and leaves the height at 960.
            std::sscanf(argv[++i], "%dx%d", &a.width, &a.height);
        } else if (arg == "--frames" && i + 1 < argc) {
            a.frames = std::atoi(argv[++i]);
        } else if (arg == "--fps" && i + 1 < argc) {
            a.fps = std::atoi(argv[++i]);
        } else if (arg == "--frame-log" && i + 1 < argc) {
            a.log = argv[++i];
        } else if (arg == "--scene") {
            a.scene = true;
        }
    }
    return a;
}

// The wall clock is used because its value can be compared with a timestamp taken by another
// process, such as the one that launched this window. Frame durations use the steady clock
// instead, which clock adjustments cannot move.
long long unix_ns() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// The attribute locations 0 and 1 must match the pointers set up in main. The normal passes
// through unchanged because the mvp matrix holds only the camera, so lighting is worked out in
// world space.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 mvp;
out vec3 v_normal;
void main() { v_normal = normal; gl_Position = mvp * vec4(position, 1.0); })";

// Interpolation shortens normals between vertices, hence the second normalize. A face turned from
// the light is clamped to 0 and keeps a quarter of its colour; one facing it squarely gets 0.25 +
// 0.75 = 1.
const char* kFragment = R"(#version 330 core
in vec3 v_normal;
out vec4 color;
void main() {
    float light = max(dot(normalize(v_normal), normalize(vec3(0.4, 0.8, 0.3))), 0.0);
    color = vec4(vec3(0.2, 0.5, 0.8) * (0.25 + 0.75 * light), 1.0);
})";

GLuint compile(GLenum kind, const char* source) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

// A 32x20 sphere (1,280 triangles) on a ground quad (2): position and normal per vertex.
std::vector<float> scene_vertices() {
    std::vector<float> v;
    auto push = [&v](float x, float y, float z, float nx, float ny, float nz) {
        v.insert(v.end(), {x, y, z, nx, ny, nz});
    };
    // Every triangle corner is stored on its own, without an index buffer: 1,282 triangles give
    // 3,846 vertices of six floats.
    const float pi = 3.14159265f;
    // On a unit sphere the position doubles as the normal; only the position is raised by 1, so
    // the sphere rests on the ground at y = 0. For example, point(0, 10) has th = pi/2 and gives
    // position (1, 1, 0) with normal (1, 0, 0).
    auto point = [&](int i, int j) {
        const float th = pi * static_cast<float>(j) / 20.0f,
                    ph = 2 * pi * static_cast<float>(i) / 32.0f;
        const float x = std::sin(th) * std::cos(ph), y = std::cos(th),
                    z = std::sin(th) * std::sin(ph);
        push(x, y + 1.0f, z, x, y, z);
    };
    // Each of the 20 by 32 cells becomes two triangles. Column i + 1 reaches 32 at the seam, which
    // is a full turn and closes the sphere. In the first and last rows one triangle of each cell
    // collapses at the pole, but it still counts among the 1,280.
    for (int j = 0; j < 20; ++j) {
        for (int i = 0; i < 32; ++i) {
            point(i, j), point(i + 1, j), point(i + 1, j + 1);
            point(i, j), point(i + 1, j + 1), point(i, j + 1);
        }
    }
    const float g[6][2] = {{-8, -8}, {8, -8}, {8, 8}, {-8, -8}, {8, 8}, {-8, 8}};
    for (const auto& c : g) push(c[0], 0, c[1], 0, 1, 0);
    return v;
}

// A perspective camera a few metres back, looking down at the sphere, column-major.
void camera(float aspect, float out[16]) {
    // The vertical field of view is 1 radian, since f is 1 / tan of half of it, about 1.83.
    // Dividing by the aspect in the first entry keeps the sphere round: at 540 by 960 that entry
    // is about 3.25.
    const float f = 1.0f / std::tan(0.5f), n = 0.1f, far = 50.0f;
    const float proj[16] = {f / aspect,
                            0,
                            0,
                            0,
                            0,
                            f,
                            0,
                            0,
                            0,
                            0,
                            (far + n) / (n - far),
                            -1,
                            0,
                            0,
                            2 * far * n / (n - far),
                            0};
    // view: translate (0, -1.5, -5) after a small tilt about x
    const float c = std::cos(0.3f), s = std::sin(0.3f);
    // The last column is the tilt applied to (0, -1.5, -5), so points are shifted first and turned
    // second, which puts the eye at (0, 1.5, 5). With c = 0.955 and s = 0.296 it comes to about
    // (0, 0.04, -5.22).
    const float view[16] = {
        1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, -1.5f * c + 5 * s, -1.5f * s - 5 * c, 1};
    // This is proj times view, with element (row, col) stored at col * 4 + row as
    // glUniformMatrix4fv expects without transposing. For example, out[15] is -1 * -5.22 = 5.22,
    // the depth of the world origin in front of the eye.
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += proj[k * 4 + row] * view[col * 4 + k];
            out[col * 4 + row] = sum;
        }
}

}  // namespace

int main(int argc, char** argv) {
    const Args args = parse(argc, argv);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // first. The shaders declare version 330 core and need the 3.3 core profile.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, args.width,
                         args.height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    // Without this, a swap could wait for the display and the logged times would show its refresh
    // rate. It acts on the current context, so it follows the context's creation.
    SDL_GL_SetSwapInterval(0);
    FILE* log = args.log ? std::fopen(args.log, "w") : nullptr;

    GLuint program = 0, vao = 0, vbo = 0;
    GLsizei count = 0;
    float mvp[16];
    if (args.scene) {
        program = glCreateProgram();
        glAttachShader(program, compile(GL_VERTEX_SHADER, kVertex));
        glAttachShader(program, compile(GL_FRAGMENT_SHADER, kFragment));
        glLinkProgram(program);
        const std::vector<float> v = scene_vertices();
        count = static_cast<GLsizei>(v.size() / 6);
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                     GL_STATIC_DRAW);
        // The stride of 24 bytes is six floats, and the normal starts after the three position
        // floats, at byte 12. Both calls record the buffer bound at that moment, so the buffer
        // must be bound before them; the vertex array then stays bound for the draws.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        // Face culling stays off, and the ground depends on that: its triangles wind clockwise
        // seen from above and would vanish if back faces were culled.
        glEnable(GL_DEPTH_TEST);
        camera(static_cast<float>(args.width) / static_cast<float>(args.height), mvp);
    }
    auto last = std::chrono::steady_clock::now();
    auto due = last;
    for (int frame = 0; frame < args.frames; ++frame) {
        if (args.fps > 0) {
            // Deadlines advance from the previous deadline, not from the time of waking, so one
            // late frame does not push back the rest. At 60 fps the integer step is 16,666
            // microseconds.
            due += std::chrono::microseconds(1000000 / args.fps);
            std::this_thread::sleep_until(due);
        }
        SDL_Event e;
        // Events are drained and dropped so the queue does not fill and the desktop sees a
        // responsive window. Closing the window does not end the run; only the frame count does.
        while (SDL_PollEvent(&e)) {
        }
        glViewport(0, 0, args.width, args.height);
        glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (args.scene) {
            glUseProgram(program);
            glUniformMatrix4fv(glGetUniformLocation(program, "mvp"), 1, GL_FALSE, mvp);
            glDrawArrays(GL_TRIANGLES, 0, count);
        }
        SDL_GL_SwapWindow(window);
        const auto now = std::chrono::steady_clock::now();
        // The stamp is taken once the first swap has returned. That frame gets no duration, so a
        // run of three frames logs one stamp and two frame_ms lines, and with --fps those
        // durations include the sleep.
        if (log && frame == 0) std::fprintf(log, "first_frame_unix_ns %lld\n", unix_ns());
        if (log && frame > 0)
            std::fprintf(log, "frame_ms %.3f\n",
                         std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    if (log) std::fclose(log);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
