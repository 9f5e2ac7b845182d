// SPDX-License-Identifier: GPL-3.0-or-later
// Streaming XML for large parts (sheets, tracks): bytes are fed in pieces and elements and text
// reach a handler as they are parsed, so no document is ever held whole. Texts are UTF-8 as
// libxml2 gives them. A document type declaration is refused outright (real sheet and map parts
// have none), so no DTD is loaded and no entity expanded; nothing is fetched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string_view>

struct _xmlParserCtxt;

namespace kurovane {

// An element's attributes, valid during StartElement only.
class XmlAttributes {
public:
    XmlAttributes(const unsigned char** items, int count) : items_(items), count_(count) {}
    // The value of the attribute with that local name, in that namespace ("" for none); nullopt
    // when absent.
    std::optional<std::string_view> Find(std::string_view nsUri, std::string_view localName) const;
    // The same, in any namespace.
    std::optional<std::string_view> FindAny(std::string_view localName) const;

private:
    const unsigned char** items_;
    int count_;
};

// Whether an element's name is that literal, compared inline: handlers compare names at every event
// of a large part, where a library call per comparison costs more than the comparing.
template <size_t N>
constexpr bool NameIs(std::string_view name, const char (&literal)[N])
{
    if (name.size() != N - 1)
        return false;
    for (size_t i = 0; i + 1 < N; ++i)
        if (name[i] != literal[i])
            return false;
    return true;
}

class XmlStreamHandler {
public:
    virtual ~XmlStreamHandler() = default;
    virtual void StartElement(std::string_view nsUri, std::string_view localName, const XmlAttributes& attributes) = 0;
    virtual void EndElement(std::string_view nsUri, std::string_view localName) = 0;
    // A piece of text; one text node may come in several pieces.
    virtual void Characters(std::string_view text) = 0;
};

class XmlStream {
public:
    explicit XmlStream(XmlStreamHandler& handler);
    ~XmlStream();
    XmlStream(const XmlStream&) = delete;
    XmlStream& operator=(const XmlStream&) = delete;

    // The next piece of the document; XmlParseError when it is not well-formed (or declares a
    // document type). Exceptions from the handler pass through unchanged.
    void Feed(const char* data, size_t size);
    // The end of the document.
    void Finish();
    // Ends the parse early: later Feed and Finish calls do nothing.
    void Stop();
    bool Stopped() const { return stopped_; }
    // The line of the document the parse has reached (from 1): during a handler's call, the line
    // where the event's markup ends.
    int64_t Line() const;

private:
    friend struct XmlStreamCallbacks;
    void Check(int result);

    XmlStreamHandler& handler_;
    _xmlParserCtxt* context_ = nullptr;
    const unsigned char* lastUri_ = nullptr;
    std::string_view lastUriView_;
    bool stopped_ = false;
    bool doctype_ = false;
    std::exception_ptr handlerError_;
};

} // namespace kurovane
