// The window's icon drawn from shapes: the land ship on the dunes with a rat on the lookout.
#include "tools/artgen/artgen_icon.h"

#include "tools/artgen/canvas.h"
#include "tools/artgen/shapes.h"

namespace artgen {

tools::RgbaImage DrawWindowIcon()
{
    constexpr float kSize = 64.0f;
    Canvas canvas(static_cast<uint32_t>(kSize), static_cast<uint32_t>(kSize));
    const Point centre{32.0f, 32.0f};
    const Shape badge = Circle(centre, 31.0f);
    const Colour hullLight = Hex(0xB8733A);
    const Colour hullDark = Hex(0x7A4421);
    const Colour iron = Hex(0x2B2233);
    const Colour fur = Hex(0x9A9AA6);

    // Sky, the sun low over the dunes, and the dunes themselves.
    canvas.Fill(badge, LinearGradient(0.0f, 1.0f, Hex(0x3A2E5C), 0.0f, 44.0f, Hex(0xE0622A)));
    canvas.Fill(Intersect(Circle({44.0f, 30.0f}, 9.0f), badge), Solid(Hex(0xF2C14E)));
    canvas.Fill(Intersect(Circle({12.0f, 98.0f}, 52.0f), badge),
                LinearGradient(0.0f, 44.0f, Hex(0xE9C27A), 0.0f, 63.0f, Hex(0xC9893F)));
    canvas.Fill(Intersect(Circle({60.0f, 104.0f}, 54.0f), badge),
                LinearGradient(0.0f, 50.0f, Hex(0xC9893F), 0.0f, 63.0f, Hex(0x9C5F2B)));

    // The mast and its pennant, behind the hull.
    canvas.Fill(Stroke({24.0f, 14.0f}, {24.0f, 36.0f}, 2.0f), Solid(iron));
    canvas.Fill(Polygon({{25.0f, 14.0f}, {35.0f, 17.5f}, {25.0f, 21.0f}}), Solid(Hex(0xF5EBDA)));

    // The hull: a deck with a cabin, a bow raked forward, on three wheels.
    canvas.Fill(Polygon({{8.0f, 36.0f}, {56.0f, 36.0f}, {50.0f, 47.0f}, {13.0f, 47.0f}}),
                LinearGradient(0.0f, 36.0f, hullLight, 0.0f, 47.0f, hullDark));
    canvas.Fill(Rect(28.0f, 29.0f, 44.0f, 36.5f), Solid(hullDark));
    canvas.Fill(Rect(31.0f, 31.0f, 35.0f, 34.0f), Solid(Hex(0xF2C14E)));
    canvas.Fill(Rect(37.0f, 31.0f, 41.0f, 34.0f), Solid(Hex(0xF2C14E)));
    canvas.Fill(Stroke({9.0f, 40.0f}, {55.0f, 40.0f}, 1.2f), Solid(hullDark));
    for (const float x : {17.0f, 32.0f, 47.0f}) {
        canvas.Fill(Circle({x, 49.0f}, 5.0f), Solid(iron));
        canvas.Fill(Circle({x, 49.0f}, 1.8f), Solid(fur));
    }

    // The lookout on the bow: a round head with two ears.
    canvas.Fill(Circle({14.0f, 31.5f}, 4.0f), Solid(fur));
    canvas.Fill(Circle({11.0f, 27.5f}, 2.2f), Solid(fur));
    canvas.Fill(Circle({17.0f, 27.5f}, 2.2f), Solid(fur));
    canvas.Fill(Circle({11.0f, 27.5f}, 1.0f), Solid(Hex(0xE8A0A8)));
    canvas.Fill(Circle({17.0f, 27.5f}, 1.0f), Solid(Hex(0xE8A0A8)));
    canvas.Fill(Circle({12.5f, 31.0f}, 0.8f), Solid(iron));
    canvas.Fill(Circle({15.5f, 31.0f}, 0.8f), Solid(iron));

    canvas.Fill(Outline(badge, 2.0f), Solid(Hex(0xF2A93B)));
    return canvas.ToImage();
}

}  // namespace artgen
