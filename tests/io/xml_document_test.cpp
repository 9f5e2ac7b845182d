// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/xml_document.h"

#include "io/errors.h"
#include "io/sjis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kurovane {
namespace {

namespace fs = std::filesystem;

// Element text and attribute values are Shift_JIS in memory, so Japanese literals pass through
// here before they are stored or compared. Plain ASCII literals are the same bytes either way and
// are used directly.
std::string Sjis(const char* utf8)
{
    return Utf8ToSjis(utf8);
}

TEST(XmlDocument, ChildFindsTheFirstOfItsNameAndAppendsMissingOnes)
{
    XmlDocument document;
    document.LoadFromText("<r><a>1</a><b/><a>2</a></r>");
    XmlElement root = document.DocumentElement();
    // The root has two children named a; the first in document order answers, so "2" is not seen.
    EXPECT_EQ(root.Child("a").Text(), "1");
    // There is no c yet, so Child appends an empty one after the last child. Calling Child for a
    // name that may be absent therefore changes the document.
    root.Child("c").SetText("3");
    root.Child("c").SetAttribute("k", "v"); // reaches the same element again
    // Find reads a missing element as empty without adding it.
    EXPECT_EQ(root.Find("a").Text(), "1");
    // Looking up a missing name yields an element that can itself be searched, so a chain of
    // lookups needs no check between its steps.
    EXPECT_EQ(root.Find("missing").Find("deeper").Text(), "");
    EXPECT_EQ(root.Find("missing").Attribute("k"), "");
    // Reading through a missing element is allowed, writing is not: there is no node to hold the
    // text. The saved text below shows that no "missing" element was left behind.
    EXPECT_THROW(root.Find("missing").SetText("x"), Failure);
    EXPECT_EQ(document.SaveToText(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n\t<a>1</a>\n\t<b/>\n\t<a>2</a>\n"
              "\t<c k=\"v\">3</c>\n</r>");
}

TEST(XmlDocument, TextIsTheSingleTextOrCdataSection)
{
    XmlDocument document;
    document.LoadFromText("<r><empty/><t>a &amp; b</t><c><![CDATA[<x>]]></c><n>&#x41;</n></r>");
    XmlElement root = document.DocumentElement();
    EXPECT_EQ(root.Child("empty").Text(), "");
    // The parser resolves &amp; and character references into the surrounding text, so t and n
    // each still hold a single text node.
    EXPECT_EQ(root.Child("t").Text(), "a & b");
    EXPECT_EQ(root.Child("c").Text(), "<x>");
    EXPECT_EQ(root.Child("n").Text(), "A");
    // Child adds an empty element here, and its text is empty just like that of the element
    // present in the source.
    EXPECT_EQ(root.Child("missing").Text(), "");
}

TEST(XmlDocument, TextOfAnElementHoldingMoreIsAFailure)
{
    for (const char* text : {
             "<r><e><x/></e></r>",                           // a child element
             "<r><e>a<x/>b</e></r>",                         // mixed content
             "<r><e><!-- c --></e></r>",                     // a comment
             "<r><e>a<![CDATA[b]]></e></r>",                 // text and a CDATA section
             "<!DOCTYPE r [<!ENTITY x \"v\">]><r><e>&x;</e></r>", // an entity reference
         }) {
        XmlDocument document;
        // All these documents are well formed and must load; the refusal belongs to Text(), which
        // will not return part of a content as if it were the whole.
        document.LoadFromText(text);
        // In the last case the declared entity stays a node of its own, so Text() fails instead of
        // returning "v".
        EXPECT_THROW(document.DocumentElement().Child("e").Text(), Failure) << text;
    }
}

TEST(XmlDocument, AttributesKeepTheOrderSetAndMissingOnesAreEmpty)
{
    XmlDocument document;
    document.LoadFromText("<r/>");
    XmlElement e = document.DocumentElement().Child("e");
    e.SetAttribute("format", "F");
    e.SetAttribute("id", "0x1F");
    e.SetAttribute("format", "G"); // a second set keeps the first place
    e.SetAttribute("xml:lang", "ja");
    EXPECT_EQ(e.Attribute("id"), "0x1F");
    EXPECT_EQ(e.Attribute("other"), "");
    EXPECT_EQ(document.SaveToText(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n\t<e format=\"G\" id=\"0x1F\" xml:lang=\"ja\"/>\n</r>");
}

TEST(XmlDocument, SetTextReplacesContentAndEscapesMarkup)
{
    XmlDocument document;
    // Text beside a child element is content Text() would refuse, so the reads below succeed only
    // if SetText removed both nodes.
    document.LoadFromText("<r><e>old<x/></e></r>");
    XmlElement e = document.DocumentElement().Child("e");
    // Markup characters are handed over unescaped and read back the same; callers must not escape
    // them beforehand.
    e.SetText("a&b<c>\"d\"");
    EXPECT_EQ(e.Text(), "a&b<c>\"d\"");
    e.SetText("");
    EXPECT_EQ(e.Text(), "");
    // After an empty SetText the element is saved as <e/>, with nothing left of the old content.
    EXPECT_EQ(document.SaveToText(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n\t<e/>\n</r>");
}

TEST(XmlDocument, WindowsOnlyCharactersTravelAsShiftJisBytes)
{
    // The last character, 表, ends in byte 0x5C, the ASCII backslash, so it also catches code that
    // looks at single bytes of a double-byte character.
    const std::string special = Sjis("①㈱～－∵表");
    XmlDocument document;
    // The declared encoding is kept and decides the bytes SaveToText writes, which is why the raw
    // Shift_JIS string can be searched for in the result.
    document.LoadFromText("<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?><r/>");
    document.DocumentElement().Child("e").SetText(special);
    document.DocumentElement().Child("e").SetAttribute("a", special);
    const std::string saved = document.SaveToText();
    // A "&#" would mean the writer had replaced a character with a numeric reference because it
    // could not express it in the document's encoding.
    EXPECT_EQ(saved.find("&#"), std::string::npos);
    EXPECT_NE(saved.find(special), std::string::npos);

    XmlDocument reread;
    reread.LoadFromText(saved);
    EXPECT_EQ(reread.DocumentElement().Child("e").Text(), special);
    EXPECT_EQ(reread.DocumentElement().Child("e").Attribute("a"), special);
}

// libxml2 converts long inputs in chunks; a double-byte character may straddle two of them.
TEST(XmlDocument, LongShiftJisTextsSurviveConversionInChunks)
{
    // Every seventh piece is three bytes long and the others two, so characters start at odd and
    // even offsets in turn. The 7143 long and 42857 short pieces come to 107143 bytes.
    const std::string text = [] {
        std::string repeated;
        for (int i = 0; i < 50000; ++i)
            repeated += Sjis(i % 7 == 0 ? "a表" : "①");
        return repeated;
    }();
    // One extra space moves all that follows by a byte, so a character that stays whole at a
    // chunk's edge in one round is split there in the other.
    for (const char* padding : {"", " "}) {
        XmlDocument document;
        document.LoadFromText(std::string("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>") + padding + "<r>" +
                              text + "</r>");
        EXPECT_EQ(document.DocumentElement().Text(), text);
        document.DocumentElement().SetText(std::string(padding) + text);
        XmlDocument reread;
        reread.LoadFromText(document.SaveToText());
        EXPECT_EQ(reread.DocumentElement().Text(), std::string(padding) + text);
    }
    XmlDocument document;
    // 0x81 opens a double-byte character and 0x20 cannot be its second byte. The load must fail,
    // not substitute something or drop the byte.
    EXPECT_THROW(document.LoadFromText("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><r>\x81\x20</r>"),
                 XmlParseError);
}

TEST(XmlDocument, UnicodeWithoutAShiftJisFormBecomesQuestionMark)
{
    XmlDocument document;
    document.LoadFromText("<r>\xE2\x91\xA0\xF0\x9F\x98\x80x</r>"); // ① and an emoji, in UTF-8
    // The emoji's four UTF-8 bytes turn into one question mark, not four, and its neighbours are
    // kept.
    EXPECT_EQ(document.DocumentElement().Text(), Sjis("①?x"));
}

TEST(XmlDocument, LoadReplacesWhatTheDocumentHeld)
{
    XmlDocument document;
    document.LoadFromText("<a><x>1</x></a>");
    document.LoadFromText("<b/>");
    // The x of the first document is gone, so Child appends a new, empty one to b.
    EXPECT_EQ(document.DocumentElement().Child("x").Text(), "");
    EXPECT_THROW(document.LoadFromText("<broken"), XmlParseError);
    // A failed load does not bring the earlier document back: there is no root left to ask for.
    EXPECT_THROW(document.DocumentElement(), Failure);
}

TEST(XmlDocument, ParseErrorCarriesTheParsersFirstMessage)
{
    XmlDocument document;
    try {
        document.LoadFromText("<r>\n<a></b>\n</r>");
        FAIL() << "no parse error";
    } catch (const XmlParseError& error) {
        // The mismatch is the first problem the parser meets, and later messages must not replace
        // it. The exact comparison also ties this test to libxml2's wording.
        EXPECT_STREQ(error.what(), "line 2: Opening and ending tag mismatch: a line 2 and b");
    }
    EXPECT_THROW(document.LoadFromText(""), XmlParseError);
    EXPECT_THROW(document.LoadFromFile("/nonexistent/file.poix"), XmlParseError);
}

// Hostile documents must neither read local files nor hang.
TEST(XmlDocument, ExternalEntitiesAndEntityLoopsAreRefused)
{
    const fs::path secret = fs::temp_directory_path() / "kurovane_xml_secret.txt";
    // The temporary stream is closed at the end of this statement, so the marker is on disk before
    // any document is parsed. Without it the checks below would pass merely because there was
    // nothing to read.
    std::ofstream(secret) << "SECRET";
    const std::string uri = "file://" + secret.string();
    // The cases are a general entity used in text and one used in an attribute, a parameter
    // entity, an external DTD subset and an XInclude element.
    const std::string external[] = {
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + uri + "\">]><r><e>&x;</e></r>",
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + secret.string() + "\">]><r><e a=\"&x;\">t</e></r>",
        "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + uri + "\"> %p;]><r><e>t</e></r>",
        "<!DOCTYPE r SYSTEM \"" + uri + "\"><r><e>&x;</e></r>",
        "<r xmlns:xi=\"http://www.w3.org/2001/XInclude\"><e><xi:include href=\"" + uri +
            "\" parse=\"text\"/></e></r>",
    };
    // A document may be refused at load, refused by Text(), or read without the marker; each
    // outcome passes. Only the marker appearing in a value or an error message fails.
    for (const std::string& text : external) {
        XmlDocument document;
        try {
            document.LoadFromText(text);
            XmlElement e = document.DocumentElement().Child("e");
            EXPECT_EQ(e.Attribute("a").find("SECRET"), std::string::npos) << text;
            EXPECT_EQ(e.Text().find("SECRET"), std::string::npos) << text;
        } catch (const XmlParseError& error) {
            EXPECT_EQ(std::string(error.what()).find("SECRET"), std::string::npos) << text;
        } catch (const Failure&) {
        }
    }
    fs::remove(secret);

    std::string laughs = "<!DOCTYPE r [<!ENTITY a0 \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\">";
    // Each level refers ten times to the one before: a1 is 10 copies of a0, a2 is 100, and a10
    // would be 10^10. The document itself stays small, so only a limit on expansion can stop it.
    for (int i = 1; i <= 10; ++i) {
        laughs += "<!ENTITY a" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            laughs += "&a" + std::to_string(i - 1) + ";";
        laughs += "\">";
    }
    laughs += "]><r>&a10;</r>";
    XmlDocument document;
    EXPECT_THROW(document.LoadFromText(laughs), XmlParseError);
    // The two entities name each other, so expansion would never end however small the text.
    EXPECT_THROW(document.LoadFromText("<!DOCTYPE r [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]><r>&a;</r>"),
                 XmlParseError);
}

} // namespace
} // namespace kurovane
