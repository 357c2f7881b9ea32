/*
 * Sets up a small class chain, Circle under Shape under CObject, and checks what the runtime class
 * macros make of it: creation by name or by class, ancestry tests and checked downcasts. A second
 * test throws an archive exception through its helper and catches it by const reference.
 */
#include <framework/core/CObject.h>
#include <framework/core/Exceptions.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

class Shape : public CObject
{
    DECLARE_DYNCREATE(Shape)
};

class Circle : public Shape
{
    DECLARE_DYNCREATE(Circle)
public:
    int radius = 3;
};

IMPLEMENT_DYNCREATE(Shape, CObject)
IMPLEMENT_DYNCREATE(Circle, Shape)

} // namespace

TEST(RuntimeClass, CreatesByNameAndKnowsItsAncestry)
{
    // CreateObject returns a bare pointer that the caller owns.
    std::unique_ptr<CObject> obj(CRuntimeClass::CreateObject("Circle"));
    ASSERT_NE(obj, nullptr);
    EXPECT_STREQ(obj->GetRuntimeClass()->m_lpszClassName, "Circle");
    EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(Shape)));
    EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_EQ(DYNAMIC_DOWNCAST(Circle, obj.get())->radius, 3);

    std::unique_ptr<CObject> shape(RUNTIME_CLASS(Shape)->CreateObject());
    // Ancestry runs one way: a Circle is a Shape, but a Shape is no Circle, and the downcast says
    // so with null.
    EXPECT_FALSE(shape->IsKindOf(RUNTIME_CLASS(Circle)));
    EXPECT_EQ(DYNAMIC_DOWNCAST(Circle, shape.get()), nullptr);

    EXPECT_EQ(CRuntimeClass::CreateObject("NoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
    // Abstract framework classes are known by name but cannot be created.
    EXPECT_EQ(RUNTIME_CLASS(CArchiveException)->CreateObject(), nullptr);
}

TEST(RuntimeClass, ExceptionsAreThrownByValue)
{
    try {
        AfxThrowArchiveException(CArchiveException::badClass);
        // Reached only when nothing was thrown; without it the test would then pass.
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
        EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CException)));
        EXPECT_FALSE(e.GetErrorMessage().IsEmpty());
    }
}
