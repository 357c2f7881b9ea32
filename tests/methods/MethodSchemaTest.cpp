// Settings texts from instrument panels and pages are taken only when they fit the type's schema.
#include <gtest/gtest.h>
#include <instruments/InstrumentCatalogue.h>
#include <instruments/MethodSchema.h>

namespace {

// An unknown type gives an empty schema, which refuses every text, so a type missing from the
// catalogue shows up in the cases that should fit.
QString schemaOf(int type)
{
    const InstrumentType* t = InstrumentCatalogue::Instance().Find(type);
    return t != nullptr ? t->methodSchema : QString();
}

struct SchemaCase
{
    int type;
    const char* text;
    bool fits;
};

TEST(MethodSchemaTest, TextsOfTheCataloguesSchemasFitOrAreRefused)
{
    // The rows show how strict each schema is. Type 13 needs `a` on a Step but not `b`, and takes
    // one Flow at most; type 35 accepts any attribute, and type 36 also accepts child elements of
    // other names.
    const SchemaCase cases[] = {
        {4, R"(<Uv wavelength="254" samplingRate="5"/>)", true},
        {4, R"(<Uv/>)", true},
        {4, R"(<Uv wavelength="far"/>)", false},
        {4, R"(<Uv colour="red"/>)", false},
        {4, R"(<Pump flow="1"/>)", false},
        {4, R"(<Uv wavelength="254"><Extra/></Uv>)", false},
        {4, R"(<Uv wavelength="254">text</Uv>)", false},
        {4, R"(<Uv wavelength="254"/><Uv/>)", false},
        {4, R"(<Uv wavelength="254")", false},
        {4, "", false},
        {9, R"(<Autosampler wash="true" drawSpeed="2"/>)", true},
        {9, R"(<Autosampler wash="maybe"/>)", false},
        {13, R"(<Pump><Flow>1.5</Flow><Step time="0" a="100"/><Step time="5" a="50" b="50"/></Pump>)", true},
        {13, R"(<Pump><Step time="0"/></Pump>)", false},
        {13, R"(<Pump><Flow>fast</Flow></Pump>)", false},
        {13, R"(<Pump><Flow>1</Flow><Flow>2</Flow></Pump>)", false},
        {13, R"(<Pump><Flow a="1">1</Flow></Pump>)", false},
        {35, R"(<Viscometer anything="at all"/>)", true},
        {36, R"(<LightScattering angles="3"><Angle value="90"/><Other/></LightScattering>)", true},
        {37, R"(<Collector mode="peak" threshold="2"/>)", true},
        {37, R"(<Collector mode="volume"/>)", false},
    };
    for (const SchemaCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.text);
        // Check returns the reason for a refusal; an empty text means that the settings fit.
        const QString why = MethodSchema::Check(schemaOf(c.type), QString::fromUtf8(c.text));
        EXPECT_EQ(why.isEmpty(), c.fits) << why.toStdString();
    }
}

TEST(MethodSchemaTest, OversizedNestedAndDeclaredTextsAreRefused)
{
    const QString viscometer = schemaOf(35);
    // The attribute value alone reaches the limit, so the tags around it push the text over. Type
    // 35 takes any attribute, which leaves size as the only ground for refusal.
    const QString big = QStringLiteral("<Viscometer a=\"%1\"/>").arg(QString(MethodSchema::kMaxSettingsBytes, 'x'));
    EXPECT_FALSE(MethodSchema::Check(viscometer, big).isEmpty());

    QString deep = QStringLiteral("<LightScattering>");
    // Type 36 accepts unknown children, so it is the depth of 100 elements that counts here, not
    // their name.
    for (int i = 0; i < 100; ++i)
        deep += QStringLiteral("<a>");
    for (int i = 0; i < 100; ++i)
        deep += QStringLiteral("</a>");
    deep += QStringLiteral("</LightScattering>");
    EXPECT_FALSE(MethodSchema::Check(schemaOf(36), deep).isEmpty());

    // Expanded, the value would be just 3 x 8 = 24 characters, far from oversized; the text is
    // refused for its declaration.
    const QString entity = QStringLiteral(
        R"(<!DOCTYPE Viscometer [<!ENTITY e "xxxxxxxx">]><Viscometer a="&e;&e;&e;"/>)");
    EXPECT_FALSE(MethodSchema::Check(viscometer, entity).isEmpty());
}

TEST(MethodSchemaTest, ASchemaBeyondTheUnderstoodPartRefusesEveryText)
{
    // The text below would be valid under this schema, yet it is refused: a schema part the
    // checker does not understand must not be skipped as if it allowed everything.
    const QString choice = QStringLiteral(
        R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="A"><xs:complexType>)"
        R"(<xs:choice><xs:element name="B" type="xs:string"/></xs:choice></xs:complexType></xs:element></xs:schema>)");
    EXPECT_FALSE(MethodSchema::Check(choice, QStringLiteral("<A><B>x</B></A>")).isEmpty());
    EXPECT_FALSE(MethodSchema::Check(QString(), QStringLiteral("<A/>")).isEmpty());
}

} // namespace
