/*
 * Arranges children in a grid of equally sized cells, filled along rows or along columns.
 * CalculateLayout reports the room wanted on one axis; SetLayout derives columns and rows from a
 * given size and positions the children. A fixed count on one axis leaves the other to follow from
 * the number of children, while the flexible mode asks ColumnsForWidth what fits. In that mode the
 * height depends on the current width, so the width must be settled before axis 1 is calculated.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayoutGroup::ColumnsForWidth(float width) const {
    const float step = cellSize.x + spacing.x;
    if (!(step > 0.0f)) return 1 << 20;
    // N cells have only N - 1 gaps, so one spacing is added before dividing: width 320, no
    // padding, cells of 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps an exact fit from
    // rounding down to one column fewer, and clamping before the cast keeps huge widths within
    // int.
    const float fit = std::floor((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) / step);
    return std::max(1, static_cast<int>(std::clamp(fit, 1.0f, 1048576.0f)));
}

void GridLayoutGroup::CalculateLayout(int axis, float& min, float& preferred, float& flexible) const {
    const int n = rectChildCount();
    const int count = std::max(1, constraintCount);
    flexible = 0.0f;
    auto ceilDiv = [](int a, int b) { return b > 0 ? (a + b - 1) / b : 0; };
    if (axis == 0) {
        int minColumns, preferredColumns;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = count;
        } else if (constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = ceilDiv(n, count);
        } else {
            minColumns = 1;
            // Aims for as many columns as rows: 10 children prefer 4 columns.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
        const float pad = static_cast<float>(padding.horizontal());
        min = pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x;
        preferred = pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x;
        return;
    }
    int rows;
    if (constraint == Constraint::FixedColumnCount) {
        rows = ceilDiv(n, count);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
    } else {
        const float width = gameObject() ? RectTransform::Of(gameObject())->rect().width : 0.0f;
        rows = ceilDiv(n, ColumnsForWidth(width));
    }
    min = preferred = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
}

void GridLayoutGroup::SetLayout(Vector2 size) {
    const int n = rectChildCount();
    // Without children the upper bounds below would be 0, making the clamps invalid and the
    // divisions by zero.
    if (n == 0) return;
    const int count = std::max(1, constraintCount);
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    int columns, rows;
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        rows = ceilDiv(n, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = ceilDiv(n, rows);
    } else {
        columns = ColumnsForWidth(size.x);
        const float step = cellSize.y + spacing.y;
        rows = step > 0.0f ? std::max(1, static_cast<int>(std::clamp(
                                             std::floor((size.y - static_cast<float>(padding.vertical()) + spacing.y + 0.001f) / step),
                                             1.0f, 1048576.0f)))
                           : (1 << 20);
    }
    columns = std::min(columns, n);
    rows = std::min(rows, n);
    // Odd startCorner values mirror the columns, values 2 and 3 mirror the rows.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = columns;
        actualX = std::clamp(columns, 1, n);
        // Only rows that get children count towards the block being aligned: 7 children in 3
        // columns use at most 3 rows.
        actualY = std::clamp(rows, 1, ceilDiv(n, perMainAxis));
    } else {
        perMainAxis = rows;
        actualY = std::clamp(rows, 1, n);
        actualX = std::clamp(columns, 1, ceilDiv(n, perMainAxis));
    }
    const Vector2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                           static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
    const Vector2 start{GetStartOffset(0, required.x, size), GetStartOffset(1, required.y, size)};
    int i = 0;
    ForEachRectChild([&](RectTransform* child) {
        int x, y;
        // With 3 per row, child 4 lands in column 1, row 1.
        if (startAxis == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirroring uses the occupied columns, so with 3 of them column 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
        ++i;
    });
}

}  // namespace engine
