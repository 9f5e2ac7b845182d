// A map file's XML (GPX, KML) read as a stream of events, one chunk of input at a time, so memory
// stays flat however many points the file holds. A document type declaration ends the read: map
// files have none, and it is where entity tricks live; nothing is fetched from the network.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

struct _xmlParserCtxt;
struct _xmlError;

namespace kurovane {

// The attributes of one element, as the parser hands them over.
class XmlAttributes {
public:
    XmlAttributes(const unsigned char** values, int count) : values_(values), count_(count) {}
    // The value of the attribute of that local name that has no namespace; false when none.
    bool Find(std::string_view localName, std::string_view& value) const;

private:
    const unsigned char** values_;
    int count_;
};

class XmlEvents {
public:
    virtual ~XmlEvents() = default;
    // Names are local names; uri is the element's namespace ("" for none). Texts are UTF-8.
    virtual void StartElement(std::string_view name, std::string_view uri, const XmlAttributes& attributes) = 0;
    virtual void EndElement() = 0;
    virtual void Text(std::string_view text) = 0; // character data and CDATA, possibly in pieces
};

// Fills buffer with up to size bytes of input; 0 at its end. Raises what the file reader raises.
using ChunkReader = std::function<size_t(char* buffer, size_t size)>;

class MapXmlStream {
public:
    MapXmlStream(ChunkReader read, XmlEvents& events);
    ~MapXmlStream();
    MapXmlStream(const MapXmlStream&) = delete;
    MapXmlStream& operator=(const MapXmlStream&) = delete;

    // Parses the next chunk, raising its events. False once the input has ended. A Failure for a
    // document that is not well-formed or declares a document type.
    bool Feed();

private:
    static void OnStart(void* self, const unsigned char* name, const unsigned char* prefix, const unsigned char* uri,
                        int namespaceCount, const unsigned char** namespaces, int attributeCount, int defaulted,
                        const unsigned char** attributes);
    static void OnEnd(void* self, const unsigned char* name, const unsigned char* prefix, const unsigned char* uri);
    static void OnText(void* self, const unsigned char* text, int length);
    static void OnDoctype(void* self, const unsigned char* name, const unsigned char* publicId,
                          const unsigned char* systemId);
    static void OnError(void* self, _xmlError* error);
    // Runs an event handler; what it raises stops the parser and is raised again after the chunk.
    template <typename Call>
    void Guard(Call call);
    void Check(int result);

    ChunkReader read_;
    XmlEvents& events_;
    _xmlParserCtxt* parser_ = nullptr;
    std::exception_ptr raised_;
    std::string firstError_; // later errors are mostly consequences of the first
    bool doctype_ = false;
    bool ended_ = false;
};

} // namespace kurovane
