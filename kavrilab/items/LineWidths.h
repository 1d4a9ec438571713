#pragma once

// Pen width of wires and junction dots.
constexpr int normalLineWidth()
{
    return 2;
}

// Width of a wire during simulation while its net value is not 0.
constexpr int activeLineWidth()
{
    return 4;
}
