#pragma once
// A grid: children of cellSize each, `spacing` apart, filled from startCorner along startAxis
// (Horizontal: rows first). The number of columns is constraintCount with FixedColumnCount,
// follows from the rows with FixedRowCount, and is as many as fit the width with Flexible. The
// block of cells is placed inside the padded area by childAlignment. The grid's preferred size
// is the size of all its cells (Flexible aims for a square block across and fits the current
// width down).
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;   // read as at least 1

    void CalculateLayout(int axis, float& min, float& preferred, float& flexible) const override;
    void SetLayout(Vector2 size) override;

private:
    int ColumnsForWidth(float width) const;
};

}  // namespace engine
