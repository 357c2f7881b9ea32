/*
 * Pins the byte format of CArchive and its behaviour on damaged input. stored() runs a write
 * callback and returns the bytes, and causeOf() runs a read callback and returns the cause of the
 * archive exception, so a test can compare exact bytes or a single code. The small classes supply
 * object graphs, a versionable schema and objects that must be refused. Node keeps a static count
 * of live instances, so a test that leaves one behind makes later checks for zero fail.
 */
#include <QtCore/QByteArray>
#include <cstring>
#include <framework/core/Arrays.h>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <framework/core/MObArray.h>
#include <gtest/gtest.h>
#include <random>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytesOf(std::initializer_list<int> values)
{
    Bytes b;
    for (int v : values) {
        b.push_back(static_cast<uint8_t>(v));
    }
    return b;
}

// The left side is taken by value, so header + tail builds a new array and the named operands can
// be used again.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Gives the bare characters without length or terminator. A NUL inside the view is kept, which the
// case of a class name with a NUL relies on.
Bytes textBytes(std::string_view s)
{
    return Bytes(s.begin(), s.end());
}

template <class Fn> Bytes stored(Fn&& write)
{
    CArchive ar(CArchive::store);
    write(ar);
    // The bytes are taken only after Close, so the result is the finished archive. The file can
    // still be reached through the archive then.
    ar.Close();
    return ar.GetFile()->GetData();
}

// Answers none when the read went through. Only CArchiveException is caught, so an exception of
// another type leaves the function and fails the test. For example, reading an int32_t from three
// bytes gives endOfFile.
int causeOf(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    CArchive ar(bytes);
    try {
        read(ar);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

// Counts live instances so that a failed load can be shown to leave nothing behind.
class Node : public CObject
{
    DECLARE_SERIAL(Node)
public:
    Node() { ++live; }
    // Deleting a node deletes the chain of children below it, so a loaded tree is freed through
    // its root. A child must therefore be on the heap, or be unhooked before its parent is
    // destroyed.
    ~Node() override
    {
        --live;
        delete child;
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            // A peer is written like any object, in full when it has not been stored before.
            // Loading accepts only a reference there, so a peer must already be in the archive
            // when a node that points to it is written.
            ar << value << name << peer << child;
        } else {
            ar >> value >> name;
            // Accepts null or an object read earlier, never a new one: nobody would own an object
            // created here.
            peer = static_cast<Node*>(ar.ReadObjectReference(RUNTIME_CLASS(Node)));
            // Accepts null or a new object, never a reference: two parents owning the same child
            // would delete it twice.
            child = static_cast<Node*>(ar.ReadNewObject(RUNTIME_CLASS(Node)));
        }
    }

    static inline int live = 0;
    int value = 0;
    CString name;
    Node* peer = nullptr;  // not owned
    Node* child = nullptr; // owned
};
IMPLEMENT_SERIAL(Node, CObject, 2)

class Other : public CObject
{
    DECLARE_SERIAL(Other)
};
IMPLEMENT_SERIAL(Other, CObject, 1)

// Versionable: loads any stored schema and reads the fields that schema has.
class Versioned : public CObject
{
    DECLARE_SERIAL(Versioned)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << a << b;
            return;
        }
        // The schema is that of the record being read, not that of the class, and it decides which
        // fields follow.
        loadedSchema = ar.GetObjectSchema();
        ar >> a;
        // A schema 2 record holds only a, so b keeps its default there. Reading it anyway would
        // eat the bytes of the next object.
        if (loadedSchema >= 3) {
            ar >> b;
        }
    }
    unsigned int loadedSchema = 0;
    int a = 0;
    int b = 0;
};
IMPLEMENT_SERIAL(Versioned, CObject, VERSIONABLE_SCHEMA | 3)

class CreatableOnly : public CObject
{
    // Can be created by name but is not declared serialisable, so an archive that names it has to
    // be refused.
    DECLARE_DYNCREATE(CreatableOnly)
};
IMPLEMENT_DYNCREATE(CreatableOnly, CObject)

// The per-project last-action record; its runtime class name is what the stored bytes carry.
class LastAction : public CObject
{
    DECLARE_SERIAL(LastAction)
public:
    void Serialize(CArchive& ar) override
    {
        // The record writes its own class header, so it carries its class name even when Serialize
        // is called directly and not through the archive's object operators.
        ar.SerializeClass(RUNTIME_CLASS(LastAction));
        if (ar.IsStoring()) {
            ar << kind << name;
        } else {
            ar >> kind >> name;
        }
    }
    int kind = 1;
    CString name;
};
IMPLEMENT_SERIAL(LastAction, CObject, VERSIONABLE_SCHEMA | 1)

} // namespace

// A pointer that is not an object must not be written as a bool.
template <class P>
concept Writable = requires(CArchive& ar, P p)
{
    // Asks whether the expression compiles at all. Pointers convert to bool implicitly, so without
    // a guard in the archive an int* would quietly be written as one byte.
    ar << p;
};
static_assert(!Writable<int*> && !Writable<void*>);
static_assert(Writable<Node*> && Writable<const char*> && Writable<CObject*>);

// Fields follow each other without padding or type marks, so a reader has to ask for the same
// types in the same order.
TEST(Archive, ScalarsAreLittleEndianAndRoundTrip)
{
    const Bytes bytes = stored([](CArchive& ar) {
        ar << uint8_t(0xAB) << uint16_t(0x1234) << int16_t(-2) << int32_t(-5) << uint32_t(0xDEADBEEF)
           << static_cast<long long>(-3) << static_cast<unsigned long long>(0x0102030405060708ull) << 1.5f
           << -2.25 << 'x' << true << false;
    });
    // Traced: int16_t -2 is FE FF, 1.5f is 0x3FC00000 and so 00 00 C0 3F, and -2.25 is six zero
    // bytes followed by 02 C0.
    const Bytes expected =
        bytesOf({0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFB, 0xFF, 0xFF, 0xFF, 0xEF, 0xBE, 0xAD, 0xDE, 0xFD, 0xFF,
                 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 8,    7,    6,    5,    4,    3,    2,    1,    0x00,
                 0x00, 0xC0, 0x3F, 0,    0,    0,    0,    0,    0,    0x02, 0xC0, 'x',  1,    0});
    EXPECT_EQ(bytes, expected);

    CArchive ar(bytes);
    uint8_t u8;
    uint16_t u16;
    int16_t i16;
    int32_t i32;
    uint32_t u32;
    long long i64;
    unsigned long long u64;
    float f;
    double d;
    char c;
    bool t, n;
    ar >> u8 >> u16 >> i16 >> i32 >> u32 >> i64 >> u64 >> f >> d >> c >> t >> n;
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(i32, -5);
    EXPECT_EQ(u32, 0xDEADBEEF);
    EXPECT_EQ(i64, -3);
    EXPECT_EQ(u64, 0x0102030405060708ull);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -2.25);
    EXPECT_EQ(c, 'x');
    EXPECT_TRUE(t);
    EXPECT_FALSE(n);
    // An empty buffer shows that the reads took exactly the bytes that were written.
    EXPECT_TRUE(ar.IsBufferEmpty());
    EXPECT_EQ(causeOf(bytesOf({1, 2, 3}),
                      [](CArchive& a) {
                          int32_t v;
                          a >> v;
                      }),
              CArchiveException::endOfFile);
}

// A length up to 254 takes one byte. From 255 on, FF is followed by a word, and from 0xFFFE on, FF
// FF FF is followed by a dword. So 70000, which is 0x11170, becomes FF FF FF 70 11 01 00. The
// cases sit on both sides of each switch.
TEST(Archive, StringLengthForms)
{
    const struct
    {
        size_t length;
        Bytes prefix;
    } cases[] = {
        {0, bytesOf({0x00})},
        {254, bytesOf({0xFE})},
        {255, bytesOf({0xFF, 0xFF, 0x00})},
        // 0xFFFE in the word marks two-byte text, so that length already takes the long form.
        {65534, bytesOf({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {65535, bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {70000, bytesOf({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::string text(c.length, 'a');
        for (size_t i = 0; i < text.size(); ++i) {
            // Changing letters let a shifted or repeated piece show up, which a run of one letter
            // would hide.
            text[i] = static_cast<char>('a' + i % 26);
        }
        const Bytes bytes = stored([&](CArchive& ar) { ar << CString(text); });
        EXPECT_EQ(bytes, c.prefix + textBytes(text));
        CArchive ar(bytes);
        CString back;
        ar >> back;
        EXPECT_EQ(back.str(), text);
        EXPECT_TRUE(ar.IsBufferEmpty());
    }
    // UTF-8 lengths count bytes.
    EXPECT_EQ(stored([](CArchive& ar) { ar << CString("\xC3\xA9"); }), bytesOf({2, 0xC3, 0xA9}));
}

TEST(Archive, ReadsTwoByteTextAsUtf8)
{
    // "hé€𝄞": h, U+00E9, U+20AC, a surrogate pair
    const Bytes units = bytesOf({'h', 0, 0xE9, 0, 0xAC, 0x20, 0x34, 0xD8, 0x1E, 0xDD});
    CString s;
    // The mark FF FE FF announces two-byte text and the 5 counts its units, not its characters:
    // three single units and the two halves of the surrogate pair.
    CArchive(bytesOf({0xFF, 0xFE, 0xFF, 5}) + units) >> s;
    EXPECT_EQ(s, "h\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E");

    // After the mark the length takes the same forms as for plain text: FF, then the word 0x012C,
    // which is 300 units or 600 bytes.
    Bytes longForm = bytesOf({0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01});
    for (int i = 0; i < 300; ++i) {
        longForm.push_back('z');
        longForm.push_back(0);
    }
    CArchive(longForm) >> s;
    EXPECT_EQ(s.str(), std::string(300, 'z'));

    // Half of the promised characters: refused.
    EXPECT_EQ(causeOf(bytesOf({0xFF, 0xFE, 0xFF, 4, 'a', 0, 'b', 0}),
                      [](CArchive& ar) {
                          CString t;
                          ar >> t;
                      }),
              CArchiveException::endOfFile);
}

TEST(Archive, HostileLengthsAndCountsAreRefusedBeforeAllocating)
{
    const auto readString = [](CArchive& ar) {
        CString t;
        ar >> t;
    };
    const auto readCount = [](CArchive& ar) { ar.ReadCount(); };
    // Claims 0xFFFFFFF0 characters with a single one behind it. Allocating first and reading
    // afterwards would ask for about 4 GB.
    EXPECT_EQ(causeOf(bytesOf({0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 'a'}), readString),
              CArchiveException::endOfFile);
    // Here the word and the dword are all ones too, and eight more bytes up to 7F follow. However
    // far the length is read, it must end as endOfFile and not as a failed allocation.
    EXPECT_EQ(causeOf(bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                               0xFF, 0x7F}),
                      readString),
              CArchiveException::endOfFile);
    // The escape FF FF and the dword 0x7FFFFFFF, with two bytes of data left.
    EXPECT_EQ(causeOf(bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0}), readCount),
              CArchiveException::endOfFile);
    // Even at one byte for each element, three elements cannot come from two bytes.
    EXPECT_EQ(causeOf(bytesOf({3, 0, 1, 2}), readCount), CArchiveException::endOfFile);
}

TEST(Archive, ACountIsBoundedByTheSmallestEncodingOfItsElements)
{
    // Eight bytes hold two four-byte elements, eight one-byte ones, four objects.
    const Bytes eight(8, 0);
    // The inner lambda copies smallest, as the parameter is gone by the time the read runs.
    const auto count = [](size_t smallest) { return [smallest](CArchive& ar) { ar.ReadCount(smallest); }; };
    // Three elements of four bytes need 12 bytes and only 8 are left. Two need exactly 8 and are
    // accepted below, so the limit itself is allowed.
    EXPECT_EQ(causeOf(bytesOf({3, 0}) + eight, count(4)), CArchiveException::endOfFile);
    EXPECT_EQ(causeOf(bytesOf({9, 0}) + eight, count(1)), CArchiveException::endOfFile);
    CArchive two(bytesOf({2, 0}) + eight);
    EXPECT_EQ(two.ReadCount(4), 2u);
    CArchive eightOnes(bytesOf({8, 0}) + eight);
    EXPECT_EQ(eightOnes.ReadCount(), 8u);

    // The collections bound their counts by their element type.
    EXPECT_EQ(causeOf(bytesOf({3, 0}) + eight,
                      [](CArchive& ar) {
                          CDWordArray a;
                          a.Serialize(ar);
                      }),
              CArchiveException::endOfFile);
    EXPECT_EQ(causeOf(bytesOf({5, 0}) + eight,
                      [](CArchive& ar) {
                          // The shortest object is a null reference of two bytes, so five objects
                          // need at least 10 of the 8 bytes present.
                          CObArray a;
                          a.Serialize(ar);
                      }),
              CArchiveException::endOfFile);
    EXPECT_EQ(causeOf(bytesOf({5, 0}) + eight,
                      [](CArchive& ar) {
                          MObArray a;
                          a.Serialize(ar);
                      }),
              CArchiveException::endOfFile);
}

// 0xFFFF is the escape itself, so the word form ends at 0xFFFE and a count of 0xFFFF already takes
// six bytes.
TEST(Archive, CountsTakeAWordOrAnEscapedDword)
{
    EXPECT_EQ(stored([](CArchive& ar) { ar.WriteCount(0xFFFE); }), bytesOf({0xFE, 0xFF}));
    EXPECT_EQ(stored([](CArchive& ar) { ar.WriteCount(0xFFFF); }), bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0, 0}));
    EXPECT_EQ(stored([](CArchive& ar) { ar.WriteCount(0x12345); }), bytesOf({0xFF, 0xFF, 0x45, 0x23, 1, 0}));

    Bytes big = bytesOf({0xFF, 0xFF, 0x45, 0x23, 1, 0});
    // The padding gives every counted element one byte, as ReadCount would otherwise refuse the
    // count.
    big.resize(big.size() + 0x12345);
    CArchive ar(big);
    EXPECT_EQ(ar.ReadCount(), 0x12345u);
}

TEST(Archive, LastActionRecordIsByteExact)
{
    // FF FF announces a new class, then come schema 1, the name length 10 and the name. The
    // versionable flag is not part of the stored schema.
    const Bytes header = bytesOf({0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}) + textBytes("LastAction");
    const std::string longName(300, 'm');
    const struct
    {
        int kind;
        std::string name;
        Bytes tail;
    } cases[] = {
        {1, "", bytesOf({1, 0, 0, 0, 0})},
        {3, "Gradient A", bytesOf({3, 0, 0, 0, 10}) + textBytes("Gradient A")},
        {-2, longName, bytesOf({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x2C, 0x01}) + textBytes(longName)},
    };
    for (const auto& c : cases) {
        LastAction action;
        action.kind = c.kind;
        action.name = c.name;
        // Serialize is called directly, so the header in these bytes comes from SerializeClass
        // alone.
        const Bytes bytes = stored([&](CArchive& ar) { action.Serialize(ar); });
        EXPECT_EQ(bytes, header + c.tail);

        LastAction back;
        CArchive ar(bytes);
        back.Serialize(ar);
        EXPECT_EQ(back.kind, c.kind);
        EXPECT_EQ(back.name.str(), c.name);
        EXPECT_EQ(ar.GetObjectSchema(), 1u);
        EXPECT_TRUE(ar.IsBufferEmpty());
    }

    // Written as an object, the class header comes first and the record's own one becomes a reference.
    LastAction action;
    const Bytes bytes = stored([&](CArchive& ar) { ar << &action; });
    // The class has index 1 in the archive, and a class reference is its index with the top bit
    // set: 0x8001, stored as 01 80. The full header appears only once.
    EXPECT_EQ(bytes, header + bytesOf({0x01, 0x80}) + cases[0].tail);
    LastAction* back = nullptr;
    CArchive in(bytes);
    in >> back;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->kind, 1);
    delete back;
}

TEST(Archive, ObjectsAreWrittenOnceAndReferencedByIndex)
{
    Node a, b;
    a.value = 7;
    a.name = "a";
    a.peer = &a;
    b.value = 8;
    b.peer = &a;
    // The third item repeats the first and the fourth is null, so both must shrink to two bytes.
    // Classes and objects share one numbering, which starts at 1 because 0 stands for null.
    const Bytes bytes = stored([&](CArchive& ar) { ar << &a << &b << &a << static_cast<CObject*>(nullptr); });

    // a: new class (index 1), object index 2, its self-reference; b: class reference, object index 3.
    const Bytes expected = bytesOf({0xFF, 0xFF, 2, 0, 4, 0}) + textBytes("Node") +
                           bytesOf({7, 0, 0, 0, 1, 'a'}) + bytesOf({2, 0, 0, 0}) +
                           bytesOf({0x01, 0x80, 8, 0, 0, 0, 0, 2, 0, 0, 0}) + bytesOf({2, 0, 0, 0});
    EXPECT_EQ(bytes, expected);

    CArchive ar(bytes);
    // none starts with a valid address, so finding null afterwards proves that the read assigned
    // it.
    Node *a1 = nullptr, *b1 = nullptr, *a2 = nullptr, *none = &a;
    ar >> a1 >> b1 >> a2 >> none;
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(a1, a2);
    EXPECT_EQ(a1->peer, a1);
    EXPECT_EQ(b1->peer, a1);
    EXPECT_EQ(b1->value, 8);
    EXPECT_EQ(none, nullptr);
    // a2 is the same object as a1, so only two deletes are due. The peers are not owned and need
    // none.
    delete a1;
    delete b1;
}

TEST(Archive, BigIndexForm)
{
    // Past 0x7FFE map entries a reference is 0x7FFF followed by the index as a DWORD.
    std::vector<std::unique_ptr<Node>> nodes(0x7FFF);
    const Bytes bytes = stored([&](CArchive& ar) {
        for (auto& n : nodes) {
            // The nodes stay alive until the end. The archive knows an object by its address, so a
            // freed node whose address was used again would be stored as a reference to the old
            // one.
            n = std::make_unique<Node>();
            ar << n.get();
        }
        ar << nodes.back().get();
    });
    // The class takes index 1 and the nodes take 2 to 0x8000, so the last node is the first thing
    // here whose index needs the long form: 7FFF, then 00008000.
    EXPECT_EQ(Bytes(bytes.end() - 6, bytes.end()), bytesOf({0xFF, 0x7F, 0x00, 0x80, 0, 0}));

    CArchive ar(bytes);
    std::vector<std::unique_ptr<Node>> loaded;
    for (size_t i = 0; i < nodes.size(); ++i) {
        Node* n = nullptr;
        ar >> n;
        loaded.emplace_back(n);
    }
    Node* last = nullptr;
    ar >> last;
    // The repeated reference yields the pointer that loaded already owns, so last must not be
    // deleted.
    EXPECT_EQ(last, loaded.back().get());
}

TEST(Archive, SchemaHandling)
{
    Versioned v;
    v.a = 1;
    v.b = 2;
    Bytes bytes = stored([&](CArchive& ar) { ar << &v << &v; });
    // Byte 2 is the low byte of the schema, right after the FF FF that announces a new class.
    ASSERT_EQ(bytes[2], 3);
    {
        CArchive ar(bytes);
        Versioned* back = nullptr;
        ar >> back;
        std::unique_ptr<Versioned> owner(back);
        EXPECT_EQ(back->loadedSchema, 3u);
        EXPECT_EQ(back->b, 2);
    }

    // An older record of a versionable class: the object learns which schema it reads.
    Versioned w;
    w.a = 5;
    // Two schema 2 records with only the field a, holding 5 and 6. The second names its class by
    // reference and carries no schema of its own, so the archive has to remember the schema it
    // read with the class.
    const Bytes old = bytesOf({0xFF, 0xFF, 2, 0, 9, 0}) + textBytes("Versioned") + bytesOf({5, 0, 0, 0}) +
                      bytesOf({0x01, 0x80, 6, 0, 0, 0});
    {
        CArchive ar(old);
        std::unique_ptr<CObject> first(ar.ReadObject(RUNTIME_CLASS(Versioned)));
        std::unique_ptr<CObject> second(ar.ReadObject(RUNTIME_CLASS(Versioned)));
        EXPECT_EQ(static_cast<Versioned*>(first.get())->loadedSchema, 2u);
        EXPECT_EQ(static_cast<Versioned*>(second.get())->loadedSchema, 2u);
        EXPECT_EQ(static_cast<Versioned*>(second.get())->a, 6);
        EXPECT_TRUE(ar.IsBufferEmpty());
    }

    // A class that is not versionable accepts only its own schema.
    Node n;
    bytes = stored([&](CArchive& ar) { ar << &n; });
    // Node has schema 2. Changing the stored one to 1 leaves everything else valid, so only the
    // schema can be the cause.
    bytes[2] = 1;
    EXPECT_EQ(causeOf(bytes, [](CArchive& ar) { delete ar.ReadObject(nullptr); }),
              CArchiveException::badSchema);
}

TEST(Archive, RefusesUnknownAndUnexpectedClassesAndBadIndices)
{
    const auto readNode = [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(Node)); };
    const auto newClass = [](std::string_view name, int schema) {
        // Builds the header of a new class. The high byte of the name length is fixed at zero, so
        // this serves names up to 255 characters.
        return bytesOf({0xFF, 0xFF, schema, 0, static_cast<int>(name.size()), 0}) + textBytes(name);
    };
    // Nine bytes: a value of four, an empty name of one, and a null peer and a null child of two
    // each.
    const Bytes emptyNode = bytesOf({0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The indices follow from the numbering: after one Node has been read, 1 is the class and 2
    // the object. So 01 00 asks for an object and finds a class, while 02 80 asks for a class and
    // finds an object.
    const struct
    {
        const char* what;
        Bytes bytes;
        int cause;
    } cases[] = {
        {"unknown class", newClass("NoSuchThing", 1), CArchiveException::badClass},
        {"class that cannot be serialised", newClass("CreatableOnly", 0xFF), CArchiveException::badClass},
        {"class of another family", newClass("Other", 1), CArchiveException::badClass},
        {"name with a NUL", newClass(std::string_view("Node\0x", 6), 2), CArchiveException::badClass},
        {"name too long", newClass(std::string(64, 'N'), 2), CArchiveException::badClass},
        {"class index 0", bytesOf({0x00, 0x80}), CArchiveException::badIndex},
        {"class index not read yet", bytesOf({0x05, 0x80}), CArchiveException::badIndex},
        {"object reference not read yet", bytesOf({0x03, 0x00}), CArchiveException::badIndex},
        {"big object reference not read yet", bytesOf({0xFF, 0x7F, 9, 0, 0, 0}), CArchiveException::badIndex},
        {"object reference to a class", newClass("Node", 2) + emptyNode + bytesOf({1, 0}),
         CArchiveException::badIndex},
        {"class reference to an object", newClass("Node", 2) + emptyNode + bytesOf({0x02, 0x80}),
         CArchiveException::badIndex},
        {"peer that is a new object", newClass("Node", 2) + bytesOf({0, 0, 0, 0, 0, 0x01, 0x80}) + emptyNode,
         CArchiveException::badIndex},
        {"owned child that is a reference", newClass("Node", 2) + bytesOf({0, 0, 0, 0, 0, 0, 0, 2, 0}),
         CArchiveException::badIndex},
        {"truncated name", bytesOf({0xFF, 0xFF, 2, 0, 4, 0}) + textBytes("Nod"),
         CArchiveException::endOfFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(causeOf(c.bytes,
                          [&](CArchive& ar) {
                              readNode(ar);
                              readNode(ar);
                          }),
                  c.cause);
        // An object that was created before the failure must have been freed by the archive, as
        // the caller never received a pointer to it.
        EXPECT_EQ(Node::live, 0);
    }

    Node n;
    // The archive is sound here. Only the type the reader asks for does not fit the stored class.
    EXPECT_EQ(causeOf(stored([&](CArchive& ar) { ar << &n; }),
                      [](CArchive& ar) {
                          Other* other = nullptr;
                          ar >> other;
                      }),
              CArchiveException::badClass);

    // Reading from a storing archive, writing to a loading one, and using a closed one are refused.
    CArchive storing(CArchive::store);
    // One variable serves all four checks, as each call has to throw before any data moves.
    int32_t v = 0;
    EXPECT_THROW(storing >> v, CArchiveException);
    storing.Close();
    EXPECT_THROW(storing << v, CArchiveException);
    CArchive loading(Bytes{});
    EXPECT_THROW(loading << v, CArchiveException);
}

TEST(Archive, RefusesNestingDeeperThanAnyRecord)
{
    // Each object owns the next: a hostile archive would otherwise exhaust the stack.
    const auto chain = [](int depth) {
        Bytes b = bytesOf({0xFF, 0xFF, 2, 0, 4, 0}) + textBytes("Node");
        for (int i = 0; i < depth; ++i) {
            // Each object has value 0, an empty name and a null peer. Its child is the class
            // reference 01 80, which opens the next object, or null in the last one, so a level
            // costs only nine bytes.
            const Bytes object =
                bytesOf({0, 0, 0, 0, 0, 0, 0, i + 1 < depth ? 0x01 : 0, i + 1 < depth ? 0x80 : 0});
            b.insert(b.end(), object.begin(), object.end());
        }
        return b;
    };
    const auto read = [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(Node)); };
    // 100 levels must load and 100000 must be refused. The exact limit in between is not fixed by
    // this test.
    EXPECT_EQ(causeOf(chain(100), read), CArchiveException::none);
    EXPECT_EQ(causeOf(chain(100000), read), CArchiveException::genericException);
    // The refused chain was already partly built, and all of its nodes must be gone again.
    EXPECT_EQ(Node::live, 0);
}

namespace {

// A small object graph with shared references, owned children, strings and numbers.
Bytes sampleArchive()
{
    // The nodes live on the stack although child normally means ownership, so the links have to be
    // undone before they go out of scope.
    Node root, left, right, grand;
    root.value = 1;
    root.name = "root";
    root.child = &left;
    left.value = 2;
    left.name = std::string(300, 'L');
    left.peer = &root;
    left.child = &grand;
    grand.value = 3;
    grand.peer = &left;
    right.value = 4;
    right.name = "right";
    right.peer = &grand;
    Versioned v;
    const Bytes bytes = stored([&](CArchive& ar) {
        // The order matters: root brings left and grand with it, and each peer is in the archive
        // before a node refers to it. Writing right first would store grand in full as its peer,
        // and loading would refuse that.
        ar << &root << &right << &v;
        ar << CString("tail") << 42;
    });
    // Otherwise the destructors would delete nodes that are on the stack.
    root.child = nullptr;
    left.child = nullptr;
    return bytes;
}

// Loads what sampleArchive wrote, keeping nothing.
void loadSample(const Bytes& bytes)
{
    CArchive ar(bytes);
    // Each object gets its owner at once, so a later read that throws still frees the earlier
    // ones. The types and their order mirror what sampleArchive writes.
    std::unique_ptr<CObject> root(ar.ReadObject(RUNTIME_CLASS(Node)));
    std::unique_ptr<CObject> right(ar.ReadNewObject(RUNTIME_CLASS(Node)));
    std::unique_ptr<CObject> v(ar.ReadNewObject(RUNTIME_CLASS(Versioned)));
    CString tail;
    int32_t n = 0;
    ar >> tail >> n;
}

} // namespace

TEST(Archive, EveryTruncationThrowsAndLeaksNothing)
{
    const Bytes full = sampleArchive();
    // The complete archive has to load first, or the throws below would prove nothing about the
    // missing bytes.
    loadSample(full);
    // Runs from the empty archive to one that lacks a single byte. The last field is a four-byte
    // number, so even that cut leaves it incomplete.
    for (size_t length = 0; length < full.size(); ++length) {
        const Bytes prefix(full.begin(), full.begin() + static_cast<ptrdiff_t>(length));
        EXPECT_THROW(loadSample(prefix), CArchiveException) << length;
        ASSERT_EQ(Node::live, 0) << length;
    }
}

TEST(Archive, MutatedArchivesNeverCrash)
{
    const Bytes full = sampleArchive();
    // The seed is fixed and the generator's sequence is set by the standard, so a failing round
    // can be repeated by its number.
    std::mt19937 random(20261214);
    for (int i = 0; i < 4000; ++i) {
        Bytes b = full;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            const size_t at = random() % b.size();
            // Replaces a byte, sets it to FF or 00, flips one bit, inserts a byte or removes one.
            // FF and 00 get their own case because they are the escape and null values of the
            // format.
            switch (random() % 5) {
            case 0:
                b[at] = static_cast<uint8_t>(random());
                break;
            case 1:
                b[at] = (random() % 2) ? 0xFF : 0x00;
                break;
            case 2:
                b[at] ^= static_cast<uint8_t>(1u << (random() % 8));
                break;
            case 3:
                b.insert(b.begin() + static_cast<ptrdiff_t>(at), static_cast<uint8_t>(random()));
                break;
            default:
                b.erase(b.begin() + static_cast<ptrdiff_t>(at));
                break;
            }
            // Keeps the next random() % b.size() from dividing by zero.
            if (b.empty()) {
                b.push_back(0);
            }
        }
        // Loading may succeed or throw CArchiveException, as a changed number can still be a valid
        // archive. An exception of another type is not caught and fails the test.
        try {
            loadSample(b);
        } catch (const CArchiveException&) {
        }
        ASSERT_EQ(Node::live, 0) << i;
    }
}

TEST(Archive, TextLinesAndRawBytes)
{
    CArchive out(CArchive::store);
    // WriteString stores the bare text without a length, so lines are told apart only by their
    // line ends.
    out.WriteString("first\r\nsecond\n");
    out.WriteString("third");
    out.Write("\x01\x02", 2);
    const Bytes bytes = out.GetFile()->GetData();

    CArchive in(bytes);
    CString line;
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, "first");
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, "second");
    ASSERT_TRUE(in.ReadString(line));
    // The third line has no line end, so it runs on to the end of the data and takes the two raw
    // bytes with it.
    EXPECT_EQ(line, "third\x01\x02");
    EXPECT_FALSE(in.ReadString(line));

    CArchive raw(QByteArray("abc"));
    char buf[8] = {};
    // Read answers how much it got, here 3 of 8, while EnsureRead treats a short read as an error.
    // The buffer was zeroed, so the text in it is terminated.
    EXPECT_EQ(raw.Read(buf, 8), 3u);
    EXPECT_STREQ(buf, "abc");
    EXPECT_THROW(CArchive(QByteArray("ab")).EnsureRead(buf, 3), CArchiveException);

    // An archive over a caller's memory file writes where the file stands.
    CMemFile file;
    {
        // No Close is called here: the end of the scope has to be enough for the bytes to be in
        // the file.
        CArchive ar(&file, CArchive::store);
        ar << int32_t(9);
    }
    EXPECT_EQ(file.ToByteArray(), QByteArray("\x09\x00\x00\x00", 4));
}
