/*
 * Checks reading and writing of text files by lines, and the conversion between Shift_JIS and
 * UTF-8. The reading tests write exact bytes into a temporary folder and compare the lines
 * LineReader gives back; the writing test goes the other way and compares the bytes left on disk.
 * Failures to open or to finish a file are expected as FileError.
 */
#include "text/errors.h"
#include "text/sjis.h"
#include "text/text_file.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

using namespace kurovane;

namespace {

std::vector<std::string> ReadAll(const std::string& path)
{
    LineReader reader(path);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(LineReader, LineEndsAndEndOfText)
{
    TempDir dir;
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A last line needs no line end, and a final line end adds no empty line. A CR is dropped even
    // inside a line, so "a\rb\r\n" gives "ab". Byte 0x1A ends the text, but what stands before it
    // on its line still counts. The literals are split after \x1a because a following "c" or "a"
    // would be read as another hex digit.
    const Case cases[] = {
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"a\n", {"a"}},
        {"\n\n", {"", ""}},
        {"a\rb\r\n", {"ab"}},
        {"a\nb\x1a" "c\nd\n", {"a", "b"}},
        {"\x1a" "a\n", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Write("in.txt", c.bytes);
        EXPECT_EQ(ReadAll(path), c.lines) << c.bytes;
    }
}

TEST(LineReader, HasNoLineLengthLimit)
{
    TempDir dir;
    const std::string longLine(300000, 'x');
    EXPECT_EQ(ReadAll(dir.Write("long.txt", longLine + "\r\nz")), (std::vector<std::string>{longLine, "z"}));
}

TEST(LineReader, MissingFileIsFileErrorTwo)
{
    TempDir dir;
    try {
        LineReader reader(dir.Path("nothing.pmf"));
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(error.code(), 2);
    }
}

TEST(TextFileWriter, WritesCrLfAndReportsFailures)
{
    TempDir dir;
    const std::string path = dir.Path("out.csv");
    {
        TextFileWriter writer(path);
        writer.WriteLine("a");
        writer.WriteLine("");
        writer.Close();
    }
    EXPECT_EQ(dir.Read("out.csv"), "a\r\n\r\n");
    try {
        TextFileWriter writer(dir.Path("no/such/folder/out.csv"));
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(error.code(), 2);
    }
    // Every write to /dev/full fails for lack of space. WriteLine must let the short line pass,
    // and the failure must come out of Close, so a caller that skips Close can miss it.
    if (access("/dev/full", W_OK) == 0) {
        TextFileWriter full("/dev/full");
        full.WriteLine("x");
        EXPECT_THROW(full.Close(), FileError);
    }
}

TEST(Sjis, ConvertsBothWaysWithQuestionMarks)
{
    EXPECT_EQ(SjisToUtf8(Utf8ToSjis("東京タワー ①㈱～－ ﾏｰｸ abc\\~")), "東京タワー ①㈱～－ ﾏｰｸ abc\\~");
    EXPECT_EQ(Utf8ToSjis("a😀b"), "a?b");
    EXPECT_EQ(Utf8ToSjis("a\xff" "b"), "a?b");
    EXPECT_EQ(SjisToUtf8("a\x81"), "a?");         // a lead byte cut off at the end
    EXPECT_EQ(SjisToUtf8("a\xa0" "b"), "a?b");    // no character in the code page
}
