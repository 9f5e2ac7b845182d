// SPDX-License-Identifier: GPL-3.0-or-later
/* The peer of the creation benchmark: a plain loop creating and writing COUNT files of SIZE bytes
 * each, named as creation names its files, into FOLDER.
 *   bench_write_files COUNT SIZE FOLDER */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const long count = atol(argv[1]);
    const size_t size = (size_t)atol(argv[2]);
    char* content = malloc(size + 1);
    char path[4096];
    if (!content)
        return 1;
    memset(content, 'x', size);
    for (long i = 1; i <= count; ++i) {
        snprintf(path, sizeof path, "%s/data%.3ld.poix", argv[3], i);
        FILE* file = fopen(path, "wb");
        if (!file || fwrite(content, 1, size, file) != size || fclose(file) != 0)
            return 1;
    }
    free(content);
    return 0;
}
