#pragma once
// The table wizard's grid: a picture of cells that the author sweeps with the pointer (or grows
// and shrinks with the arrow keys) to choose how many rows and columns the table gets. The
// module draws the picture and leaves the choice in two labels as decimal text, at least "1".

#include <QSize>

class QLabel;

class qTables
{
public:
    static constexpr int MaxRows = 10;
    static constexpr int MaxColumns = 10;
    static constexpr int Margin = 3;   // pixels before the first cell
    static constexpr int CellStep = 18; // pixels from one cell to the next, gap included

    // The picture box the grid is drawn on, and the labels that receive the rows and columns.
    qTables(QLabel *picture, QLabel *rowLabel, QLabel *columnLabel);

    // Prepares the grid picture on the picture box (its size included).
    void GridInit();
    // Redraws the grid for a pointer at pixel (x, y) of the picture box: the cell under the
    // pointer, and every cell above and left of it, are chosen. Positions outside the grid
    // choose its nearest edge. The mouse buttons do not change the choice.
    void GridSize(int x, int y, int buttons = 0);
    // Chooses a size directly (the keyboard), kept within 1 and the grid's size.
    void setSize(int rows, int columns);
    // Draws the picture again for the current choice (after the picture box gains or loses the
    // focus, which the picture shows).
    void redraw();

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    // The rows (height) and columns (width) chosen by a pointer at pixel (x, y).
    static QSize cellsAt(int x, int y);

private:
    QLabel *m_picture;
    QLabel *m_rowLabel;
    QLabel *m_columnLabel;
    int m_rows = 1;
    int m_columns = 1;
};
