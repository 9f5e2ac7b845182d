// SPDX-License-Identifier: GPL-3.0-or-later
/* The peer of the cells benchmark: Debian's FreeXL reads every worksheet of a book and the cells
 * are printed as "cell" lines with printf, numbers in 15 significant digits, texts as they are.
 *   bench_freexl_cells BOOK */
#include <freexl.h>
#include <stdio.h>

int main(int argc, char** argv)
{
    const void* book = NULL;
    unsigned int sheets = 0;
    if (argc != 2 || freexl_open(argv[1], &book) != FREEXL_OK ||
        freexl_get_info(book, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
        return 1;
    for (unsigned short s = 0; s < sheets; ++s) {
        const char* name = NULL;
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_select_active_worksheet(book, s) != FREEXL_OK ||
            freexl_get_worksheet_name(book, s, &name) != FREEXL_OK ||
            freexl_worksheet_dimensions(book, &rows, &cols) != FREEXL_OK)
            return 1;
        printf("sheet\t%s\n", name);
        for (unsigned int r = 0; r < rows; ++r)
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(book, r, c, &cell) != FREEXL_OK)
                    return 1;
                switch (cell.type) {
                case FREEXL_CELL_INT: printf("cell\t%u\t%u\t%u\t0\t%d\n", s + 1, r, c, cell.value.int_value); break;
                case FREEXL_CELL_DOUBLE:
                    printf("cell\t%u\t%u\t%u\t0\t%.15g\n", s + 1, r, c, cell.value.double_value);
                    break;
                case FREEXL_CELL_NULL: break;
                default: printf("cell\t%u\t%u\t%u\t0\t%s\n", s + 1, r, c, cell.value.text_value); break;
                }
            }
    }
    freexl_close(book);
    return 0;
}
