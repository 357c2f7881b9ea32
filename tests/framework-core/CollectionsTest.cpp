/*
 * Checks the array, list and map classes for editing, iteration, ownership and their exact stored
 * bytes. Most storage checks go through store and load, which run a collection's Serialize over an
 * in-memory archive, and itemBytes builds the expected encoding of a serialised object. Item is
 * the shared test object: its live counter shows whether a collection deleted what it held. The
 * counter is static, so a test that leaks an Item upsets the counts expected by tests that run
 * later.
 */
#include <framework/core/CArchive.h>
#include <framework/core/Collections.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Bytes = std::vector<uint8_t>;

// Serialisable object that counts its own instances. The default argument also gives it the
// default constructor that loading needs to create an object before its Serialize fills in the
// value.
class Item : public CObject
{
    DECLARE_SERIAL(Item)
public:
    explicit Item(int v = 0) : value(v) { ++live; }
    ~Item() override { --live; }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << value;
        } else {
            ar >> value;
        }
    }
    // Constructions minus destructions, over all tests in the process. Items on the stack count
    // too, so expected values include them.
    static inline int live = 0;
    int value;
};
IMPLEMENT_SERIAL(Item, CObject, 1)

Bytes store(CObject& collection)
{
    CArchive ar(CArchive::store);
    collection.Serialize(ar);
    return ar.GetFile()->GetData();
}

// Also checks that the collection consumed its data to the last byte; a Serialize that reads too
// little fails here even if its elements look right.
void load(CObject& collection, const Bytes& bytes)
{
    CArchive ar(bytes);
    collection.Serialize(ar);
    EXPECT_TRUE(ar.IsBufferEmpty());
}

// Expected archive form of one Item. The first object of a class carries the new-class tag 0xFFFF,
// schema 1, the name length 4 and the name; later ones carry 0x8001, the class flag plus archive
// index 1. The value then follows as four little-endian bytes, of which only the lowest is filled,
// so value must lie in 0 to 255.
Bytes itemBytes(int value, bool firstOfClass)
{
    Bytes b = firstOfClass ? Bytes{0xFF, 0xFF, 1, 0, 4, 0, 'I', 't', 'e', 'm'} : Bytes{0x01, 0x80};
    b.insert(b.end(), {static_cast<uint8_t>(value), 0, 0, 0});
    return b;
}

// Collects a list front to back. GetNext returns the element at pos and moves pos on, to null
// after the last one, which ends the loop. decay_t strips the reference from GetHead's result so
// that the vector holds values.
template <class List>
std::vector<typename std::decay_t<decltype(std::declval<List&>().GetHead())>> contents(const List& list)
{
    std::vector<typename std::decay_t<decltype(std::declval<List&>().GetHead())>> out;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        out.push_back(list.GetNext(pos));
    }
    return out;
}

// Stored as its raw memory, so the fixed-width members determine the expected bytes: 4 + 4 = 8 per
// element.
struct Point
{
    int32_t x;
    int32_t y;
};

} // namespace

TEST(Collections, ArrayEditing)
{
    CStringArray a;
    EXPECT_EQ(a.Add("b"), 0);
    a.Add("d");
    a.InsertAt(0, "a");
    a.InsertAt(2, "c");
    EXPECT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a.GetUpperBound(), 3);
    EXPECT_EQ(a[2], "c");
    // Takes out "b" and "c" from a, b, c, d, so "d" moves down to index 1.
    a.RemoveAt(1, 2);
    ASSERT_EQ(a.GetCount(), 2);
    EXPECT_EQ(a.GetAt(1), "d");
    a.SetAt(1, "z");
    a.ElementAt(0) = "y";
    EXPECT_EQ(a[0] + a[1], "yz");

    // Past the end: InsertAt and SetAtGrow grow the array with empty elements.
    a.InsertAt(4, "x");
    EXPECT_EQ(a.GetSize(), 5);
    EXPECT_TRUE(a[2].IsEmpty());
    a.SetAtGrow(6, "w");
    EXPECT_EQ(a.GetSize(), 7);

    CStringArray b;
    b.Copy(a);
    EXPECT_EQ(b.Append(a), 7);
    EXPECT_EQ(b.GetSize(), 14);
    // Inserting an array into itself must use its contents from before the call: 14 + 14 = 28. The
    // copy starts at index 1, so b[1] equals the old b[0], "y".
    b.InsertAt(1, &b);
    EXPECT_EQ(b.GetSize(), 28);
    EXPECT_EQ(b[1], "y");
    b.SetSize(1);
    EXPECT_EQ(b.GetSize(), 1);
    b.RemoveAll();
    EXPECT_TRUE(b.IsEmpty());

    CDWordArray d;
    d.Add(1);
    // The array holds one element, so 1 is the first index out of range.
    EXPECT_THROW(d.GetAt(1), CInvalidArgException);
    EXPECT_THROW(d.SetAt(-1, 0), CInvalidArgException);
    EXPECT_THROW(d.RemoveAt(0, 2), CInvalidArgException);
    EXPECT_THROW(d.SetSize(-1), CInvalidArgException);
}

TEST(Collections, SerialisedInMfcFormat)
{
    CStringArray strings;
    strings.Add("a");
    strings.Add("bc");
    CDWordArray dwords;
    dwords.Add(1);
    dwords.Add(0x01020304);
    CWordArray words;
    words.Add(0xABCD);
    CByteArray bytes;
    bytes.Add(7);
    CStringList stringList;
    stringList.AddTail("x");
    stringList.AddTail("yz");
    CMapStringToString map;
    map.SetAt("k2", "v2");
    // Added after "k2" but expected before it in the bytes below: the stored order follows the
    // keys, not the order of insertion.
    map.SetAt("k1", "");
    CArray<Point, const Point&> points;
    points.Add({1, -1});
    CMap<int, int, CString, const CString&> intMap;
    intMap[5] = "five";

    // Each row pairs a filled collection with an empty one of the same type and the bytes both
    // must produce. Storing the reloaded copy again compares contents without needing an equality
    // operator on the collections.
    const struct
    {
        const char* what;
        CObject& collection;
        std::unique_ptr<CObject> fresh;
        Bytes bytes;
    } cases[] = {
        {"CStringArray", strings, std::make_unique<CStringArray>(), {2, 0, 1, 'a', 2, 'b', 'c'}},
        {"CDWordArray", dwords, std::make_unique<CDWordArray>(), {2, 0, 1, 0, 0, 0, 4, 3, 2, 1}},
        {"CWordArray", words, std::make_unique<CWordArray>(), {1, 0, 0xCD, 0xAB}},
        {"CByteArray", bytes, std::make_unique<CByteArray>(), {1, 0, 7}},
        {"CStringList", stringList, std::make_unique<CStringList>(), {2, 0, 1, 'x', 2, 'y', 'z'}},
        {"CMapStringToString",
         map,
         std::make_unique<CMapStringToString>(),
         {2, 0, 2, 'k', '1', 0, 2, 'k', '2', 2, 'v', '2'}},
        {"CArray of a plain structure",
         points,
         std::make_unique<CArray<Point, const Point&>>(),
         {1, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"CMap",
         intMap,
         std::make_unique<CMap<int, int, CString, const CString&>>(),
         {1, 0, 5, 0, 0, 0, 4, 'f', 'i', 'v', 'e'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(store(c.collection), c.bytes);
        load(*c.fresh, c.bytes);
        EXPECT_EQ(store(*c.fresh), c.bytes);
    }

    // A count larger than the data is refused before anything is allocated.
    CDWordArray hostile;
    // A 16-bit count of 0xFFFF announces a 32-bit count, here 0x40000000 elements, with only three
    // bytes of data behind it.
    CArchive ar(Bytes{0xFF, 0xFF, 0x00, 0x00, 0x00, 0x40, 1, 2, 3});
    try {
        hostile.Serialize(ar);
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    EXPECT_TRUE(hostile.IsEmpty());

    // Untyped pointers have no stored form.
    CPtrArray pointers;
    pointers.Add(&pointers);
    EXPECT_THROW(store(pointers), CNotSupportedException);
}

TEST(Collections, ObjectCollectionsShareObjectsByReference)
{
    Item a(1), b(2);
    CObArray array;
    array.Add(&a);
    array.Add(&b);
    array.Add(&a);
    CObList list;
    list.AddTail(&b);
    // The cast makes this a null element; AddTail can also take a pointer to a whole list.
    list.AddTail(static_cast<CObject*>(nullptr));

    CArchive out(CArchive::store);
    array.Serialize(out);
    list.Serialize(out);
    out << &b;
    Bytes expected{3, 0};
    // Classes and objects share one run of archive indexes: the class gets 1, a gets 2 and b gets
    // 3. The second a in the array is therefore just {2, 0}. The list stores its count, then 3 for
    // b and 0 for null, and the b written directly is again 3.
    for (const Bytes& part :
         {itemBytes(1, true), itemBytes(2, false), Bytes{2, 0}, Bytes{2, 0, 3, 0, 0, 0}, Bytes{3, 0}}) {
        expected.insert(expected.end(), part.begin(), part.end());
    }
    EXPECT_EQ(out.GetFile()->GetData(), expected);

    // One archive must read everything back in the order it was written, because its index table
    // is what turns a repeated index into the same pointer.
    CArchive in(out.GetFile()->GetData());
    CTypedPtrArray<CObArray, Item*> loadedArray;
    CTypedPtrList<CObList, Item*> loadedList;
    loadedArray.Serialize(in);
    loadedList.Serialize(in);
    Item* again = nullptr;
    in >> again;
    EXPECT_EQ(again, loadedArray[1]);
    ASSERT_EQ(loadedArray.GetSize(), 3);
    EXPECT_EQ(loadedArray[0], loadedArray[2]);
    EXPECT_EQ(loadedArray[1]->value, 2);
    EXPECT_EQ(loadedList.GetHead(), loadedArray[1]);
    EXPECT_EQ(loadedList.GetTail(), nullptr);
    // Loading created two objects for the six stored pointers, and these typed collections do not
    // own them. Element 2 is the same object as element 0 and must not be deleted again.
    delete loadedArray[0];
    delete loadedArray[1];
}

TEST(Collections, ListPositions)
{
    CList<int, int> list;
    const POSITION two = list.AddTail(2);
    list.AddHead(1);
    list.AddTail(4);
    list.InsertAfter(two, 3);
    list.InsertBefore(list.GetHeadPosition(), 0);
    // A null position means the end of the list, so 5 is appended.
    list.InsertAfter(nullptr, 5);
    EXPECT_EQ(contents(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    POSITION pos = list.GetTailPosition();
    std::vector<int> backwards;
    while (pos != nullptr) {
        backwards.push_back(list.GetPrev(pos));
    }
    EXPECT_EQ(backwards, (std::vector<int>{5, 4, 3, 2, 1, 0}));

    // Removing the element just passed keeps the iteration going.
    for (pos = list.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos to the successor before the removal, so pos never refers to the
        // removed element.
        const POSITION current = pos;
        if (list.GetNext(pos) % 2 == 1) {
            list.RemoveAt(current);
        }
    }
    EXPECT_EQ(contents(list), (std::vector<int>{0, 2, 4}));

    EXPECT_EQ(list.GetAt(list.Find(4)), 4);
    EXPECT_EQ(list.Find(7), nullptr);
    // The search begins after the given position, so the 0 at the head itself is not found.
    EXPECT_EQ(list.Find(0, list.GetHeadPosition()), nullptr);
    EXPECT_EQ(list.GetAt(list.FindIndex(1)), 2);
    EXPECT_EQ(list.FindIndex(3), nullptr);
    list.SetAt(list.FindIndex(0), 9);
    EXPECT_EQ(list.RemoveHead(), 9);
    EXPECT_EQ(list.RemoveTail(), 4);
    // Only 2 is left at this point. Appending the list to itself adds the elements it had before
    // the call and stops, giving {2, 2}.
    list.AddTail(&list);
    EXPECT_EQ(contents(list), (std::vector<int>{2, 2}));
    list.RemoveAll();
    EXPECT_THROW(list.RemoveHead(), CInvalidArgException);
    EXPECT_THROW(list.GetTail(), CInvalidArgException);

    CStringList strings;
    strings.AddTail("b");
    strings.AddHead("a");
    EXPECT_NE(strings.Find("b"), nullptr);
    EXPECT_EQ(contents(strings), (std::vector<CString>{"a", "b"}));
}

TEST(Collections, MapsLookupAndIterate)
{
    CMapStringToString map;
    map.SetAt("b", "2");
    map["a"] = "1";
    map["c"] = "3";
    CString value;
    EXPECT_TRUE(map.Lookup("b", value));
    EXPECT_EQ(value, "2");
    EXPECT_FALSE(map.Lookup("B", value));
    EXPECT_EQ(map.GetCount(), 3);

    // The entry just answered may be removed during the walk.
    std::vector<CString> keys;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        CString key;
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
        map.RemoveKey(key);
    }
    // Inserted as b, a, c but visited in key order.
    EXPECT_EQ(keys, (std::vector<CString>{"a", "b", "c"}));
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_FALSE(map.RemoveKey("a"));
    EXPECT_EQ(map.GetStartPosition(), nullptr);

    int x = 0;
    CMapPtrToPtr pointers;
    pointers[&x] = &value;
    void* found = nullptr;
    EXPECT_TRUE(pointers.Lookup(&x, found));
    EXPECT_EQ(found, &value);

    Item item(4);
    CTypedPtrMap<CMapStringToOb, CString, Item*> typed;
    typed.SetAt("four", &item);
    Item* got = nullptr;
    EXPECT_TRUE(typed.Lookup("four", got));
    EXPECT_EQ(got->value, 4);
    POSITION pos = typed.GetStartPosition();
    CString key;
    typed.GetNextAssoc(pos, key, got);
    EXPECT_EQ(key, "four");
    EXPECT_EQ(pos, nullptr);

    CMapWordToOb words;
    words[7] = &item;
    const Bytes bytes = store(words);
    // Count 1, the key 7 in two bytes, then the object with its full class header, since this is a
    // new archive.
    EXPECT_EQ(bytes, (Bytes{1, 0, 7, 0, 0xFF, 0xFF, 1, 0, 4, 0, 'I', 't', 'e', 'm', 4, 0, 0, 0}));
    CMapWordToOb loaded;
    load(loaded, bytes);
    CObject* object = nullptr;
    ASSERT_TRUE(loaded.Lookup(7, object));
    EXPECT_EQ(static_cast<Item*>(object)->value, 4);
    // The map does not own its objects, so the loaded one is deleted by hand; the one on the stack
    // needs nothing.
    delete object;
}

TEST(Collections, OwningArrays)
{
    {
        // The flag makes the array own its elements. DeleteAt destroys the object, while RemoveAt
        // only lets go of it and hands responsibility to the caller: after DeleteAt(1), index 1 is
        // the third Item, which survives RemoveAt and needs its own delete. The end of the scope
        // destroys the first.
        MTypedPtrArray<Item*> owning(true);
        owning.Add(new Item(1));
        owning.Add(new Item(2));
        owning.Add(new Item(3));
        owning.DeleteAt(1);
        EXPECT_EQ(Item::live, 2);
        Item* kept = owning[1];
        owning.RemoveAt(1);
        EXPECT_EQ(Item::live, 2);
        delete kept;
    }
    EXPECT_EQ(Item::live, 0);

    Item a(5), b(3), c(4);
    {
        // Without the flag the array only borrows. Its destructor must leave these stack objects
        // alone, or they would be destroyed twice.
        MTypedPtrArray<Item*> borrowed;
        borrowed.Add(&a);
        borrowed.Add(&b);
        borrowed.Add(&c);
        borrowed.Add(&b);
        int index = -1;
        EXPECT_TRUE(borrowed.FindKey(&b, &index));
        EXPECT_EQ(index, 1);
        // The third argument is the first index to look at. Starting at 2 skips the b at 1 and
        // finds the one at 3.
        EXPECT_TRUE(borrowed.FindKey(&b, &index, 2));
        EXPECT_EQ(index, 3);
        EXPECT_FALSE(borrowed.FindKey(&a, &index, 1));
        EXPECT_THROW(borrowed.FindKey(&a, &index, -1), CInvalidArgException);
        EXPECT_TRUE(borrowed.FindElement(&c));

        // The comparator receives base pointers, hence the casts. Values 5, 3, 4, 3 become 3, 3,
        // 4, 5, which puts b first and a last.
        borrowed.Sort([](const CObject* l, const CObject* r) {
            return static_cast<const Item*>(l)->value < static_cast<const Item*>(r)->value;
        });
        EXPECT_EQ(borrowed[0], &b);
        EXPECT_EQ(borrowed[3], &a);
    }
    EXPECT_EQ(Item::live, 3);

    // DeleteAll deletes whatever the flag, and an element held twice only once.
    MObArray array;
    Item* twice = new Item(1);
    array.Add(twice);
    array.Add(twice);
    array.Add(new Item(2));
    array.DeleteAll();
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_EQ(Item::live, 3);
}

TEST(Collections, OwningArrayLoadsOnlyNewObjects)
{
    MTypedPtrArray<Item*> source(true);
    source.Add(new Item(1));
    source.Add(nullptr);
    source.Add(new Item(2));
    Bytes bytes = store(source);

    MTypedPtrArray<Item*> loaded(true);
    // Loading replaces the contents, and an owning array must delete what it held. The live count
    // of 4 below is two source and two loaded Items, without this one.
    loaded.Add(new Item(9));
    load(loaded, bytes);
    ASSERT_EQ(loaded.GetSize(), 3);
    EXPECT_EQ(loaded[0]->value, 1);
    EXPECT_EQ(loaded[1], nullptr);
    EXPECT_EQ(Item::live, 4);

    // The same object twice would be deleted twice: refused.
    Bytes twice{2, 0};
    for (const Bytes& part : {itemBytes(1, true), Bytes{2, 0}}) {
        twice.insert(twice.end(), part.begin(), part.end());
    }
    // Cuts the 24 stored bytes at every length from 0 to 23. Wherever the data ends, Serialize
    // must throw and the Items already created must be freed; the live count at the end of the
    // test shows a leak from any of these rounds.
    for (size_t length = 0; length <= bytes.size(); ++length) {
        MTypedPtrArray<Item*> partial(true);
        CArchive ar(Bytes(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(length)));
        if (length < bytes.size()) {
            EXPECT_THROW(partial.Serialize(ar), CArchiveException);
        }
    }
    {
        MTypedPtrArray<Item*> refused(true);
        CArchive ar(twice);
        try {
            refused.Serialize(ar);
            FAIL();
        } catch (const CArchiveException& e) {
            // The second element is a bare reference to index 2, the object just loaded as the
            // first.
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        }
    }
    EXPECT_EQ(Item::live, 4);
}
