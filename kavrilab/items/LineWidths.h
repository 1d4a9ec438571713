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

// How far a wire's end stops short of a corner or a junction at most, so that the joint shows.
constexpr int maxCornerInset()
{
    return 7;
}
