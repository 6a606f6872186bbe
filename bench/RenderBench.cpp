// One frame drawn by the software renderer at 414x736: 200 sprites (a third of them rotated), 4 lines,
// 30 world texts and a 300-particle burst. Goal: under 4 ms a frame in a Release build.
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/detail/Raster.h"
#include "engine/render/detail/RenderContext.h"

namespace {

// Every random value comes from the one generator passed in, so a fixed seed gives the same scene
// on each run with the same standard library. Adding, removing or reordering a draw changes
// everything placed after it. Braced lists evaluate left to right, so x is drawn before y.
void BuildScene(std::mt19937& random) {
    using namespace engine;
    std::uniform_real_distribution<float> x(-2.6f, 2.6f), y(-4.8f, 4.8f), hue(0, 1);
    auto& cameraObject = CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>();

    ShapeDescription circle;
    circle.kind = ShapeKind::Circle;
    ShapeDescription box;
    box.kind = ShapeKind::RoundedRectangle;
    // The braces deduce a std::initializer_list whose array lives as long as this variable, so
    // indexing from begin() stays valid through the loop. Just two sprites are made for all 200
    // objects.
    const auto shapes = {Sprite::FromShape(circle), Sprite::FromShape(box)};
    for (int i = 0; i < 200; ++i) {
        auto& object = CreateObject("Sprite");
        object.transform().SetPosition({x(random), y(random), 0});
        // Indices 0, 3 … 198 are turned: 67 sprites, of which the 34 even ones are circles and the
        // 33 odd ones boxes, so both shapes are drawn straight and rotated.
        object.transform().SetEulerAngles({0, 0, i % 3 == 0 ? 30.0f : 0.0f});
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = *(shapes.begin() + i % 2);
        renderer.color = Color::HSVToRGB(hue(random), 0.7f, 0.9f);
        // Five sorting orders with 40 sprites each; as 5 is odd, each order holds both shapes.
        renderer.sortingOrder = i % 5;
    }
    for (int i = 0; i < 4; ++i) {
        auto& line = CreateObject("Line").AddComponent<LineRenderer>();
        line.SetWidth(0.3f, 0.3f);
        line.SetColors(Color::white(), Color::cyan());
        line.numCapVertices = 4;
        std::vector<Vector3> points;
        // The 21 points run from x = -2 to x = 2 in steps of 0.2, and the four lines wave around y
        // = -3, -1, 1 and 3.
        for (int k = 0; k < 21; ++k)
            points.push_back({-2.0f + 0.2f * k, -3.0f + 2.0f * i + 0.3f * std::sin(k * 0.5f), 0});
        line.SetPositions(points);
    }
    for (int i = 0; i < 30; ++i) {
        auto& object = CreateObject("Text");
        object.transform().SetPosition({x(random), y(random), 0});
        auto& text = object.AddComponent<TextMesh>();
        // The strings run from "Score 100" to "Score 129", so no two texts are equal.
        text.text = "Score " + std::to_string(100 + i);
        text.fontSize = 30;
        text.characterSize = 0.1f;
        text.anchor = TextAnchor::MiddleCenter;
    }
    auto& burst = CreateObject("Burst").AddComponent<ParticleSystem>();
    burst.main.playOnAwake = false;
    burst.main.startLifetime = 10;
    burst.main.startSpeed = MinMaxFloat(0.5f, 3.0f);
    burst.main.startSize = MinMaxFloat(0.1f, 0.3f);
    // With a zero rate and no play on awake, the explicit Emit below supplies the particles. It
    // comes last so that the lifetime, speed, size and shape are already set.
    burst.emission.rateOverTime = 0;
    burst.shape.shapeType = ParticleSystemShapeType::Circle;
    burst.Emit(300);
}

void BM_RenderFrameSoftware(benchmark::State& state) {
    engine::Screen::SetSize(414, 736);
    engine::Host host;
    std::mt19937 random(7);
    BuildScene(random);
    // The scene is stepped once and never inside the loop, so the timing covers drawing alone.
    host.StepFrame();
    auto& render = engine::RenderSystem::Of(host);
    render.DrawOffscreen();  // textures and text made once, as in a running game
    for (auto _ : state) {
        render.DrawOffscreen();
        // Makes the compiler assume that memory is read here, so the pixel writes cannot be
        // dropped as unused.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderFrameSoftware)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A generated shape rasterised at a giant's size on screen (the hero zoomed in at a clear): the cost
// of its first frame at that size.
void BM_RasterizeLargeOutlinedCapsule(benchmark::State& state) {
    engine::ShapeDescription capsule;
    capsule.kind = engine::ShapeKind::Capsule;
    capsule.width = 58;
    capsule.height = 77;
    capsule.fill = engine::Color(1, 0.6f, 0.2f, 1);
    capsule.outline = engine::Color(0.5f, 0.3f, 0.1f, 1);
    capsule.outlineWidth = 3.2f;
    for (auto _ : state) benchmark::DoNotOptimize(engine::Sprite::Rasterize(capsule, 605, 790));
    // An inverted rate is time per item, in seconds: 605 x 790 is 477,950 pixels, so 4.78 ms per
    // iteration would give about 1e-8, or 10 ns a pixel.
    state.counters["ns_per_pixel"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 605 * 790,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RasterizeLargeOutlinedCapsule)->Unit(benchmark::kMillisecond);

// The giant's body turned on screen: a large outlined capsule image drawn tinted at 20 degrees over a
// 414x736 frame, as two textured triangles.
void BM_RasterTurnedGiantSprite(benchmark::State& state) {
    engine::ShapeDescription capsule;
    capsule.kind = engine::ShapeKind::Capsule;
    capsule.width = 58;
    capsule.height = 77;
    capsule.outline = engine::Color(0.5f, 0.5f, 0.5f, 1);
    capsule.outlineWidth = 3.2f;
    engine::RasterImage image;
    image.width = 552;
    image.height = 733;
    image.pixels = engine::Sprite::RasterizeArgb(capsule, image.width, image.height);
    // The frame starts opaque and is not cleared between iterations, so each draw lands on the
    // previous result. The vector must not be resized while the raster draws into its buffer.
    std::vector<std::uint32_t> frame(414 * 736, 0xFF3080C0u);
    engine::Raster raster(frame.data(), 414, 736, 414);
    const float angle = 20.0f * 3.14159265f / 180.0f, c = std::cos(angle), s = std::sin(angle);
    const engine::Vector2 centre{207, 400};
    // Turns an offset from the centre by the angle. The first corner, (-276, 366), lands near
    // (-177, 650), well left of the frame, so part of the image falls outside it.
    auto corner = [&](float x, float y) {
        return engine::Vector2{centre.x + x * c - y * s, centre.y + x * s + y * c};
    };
    const engine::Color tint(1, 0.6f, 0.2f, 1);
    const engine::Vertex2D vertices[4] = {{corner(-276, 366), tint, {0, 1}},
                                          {corner(276, 366), tint, {1, 1}},
                                          {corner(276, -366), tint, {1, 0}},
                                          {corner(-276, -366), tint, {0, 0}}};
    // Two triangles share the diagonal from corner 0 to corner 2 and together cover the quad.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        raster.Triangles(&image, vertices, 4, indices, 6);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RasterTurnedGiantSprite)->Unit(benchmark::kMillisecond);

}  // namespace
