#pragma once
// A block template as tile numbers, read from its text rows the way the stamping reads a
// template grid's cells (each three-digit text as a whole number).

#include <array>

#include "level/templates/block_template_rows.h"

struct block_template {
    int at(int column, int row) const { return tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]; }

    std::array<std::array<int, template_size>, template_size> tiles{};   // [row][column]
};

// The tile numbers of a template's rows, field k at column k mod 12, row k div 12.
block_template parse_block_template(const template_rows& rows);
