// Documents handed to the reader may name other files through entities or
// DTDs. Internal entities expand; nothing outside the document is ever
// opened, whatever the scheme, and the document is refused instead.

#include "platform/XmlDocument.h"
#include "platform/XmlReadSteps.h"
#include "platform/XmlSchema.h"
#include "tests/platform/FifoBait.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

const QByteArray kSecret = "secret-text-of-another-file";

void WriteEntityFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Everything a reader could show of the document: its whole serialisation.
QByteArray Everything(const CXmlDocument& document)
{
    return document.IsNull() ? QByteArray() : document.ToXml();
}

struct ST_HOSTILE_CASE {
    const char* what;
    const char* text;  // %1: the other file's path
};

// Each names the secret file; none may read it.
const ST_HOSTILE_CASE kHostileCases[] = {
    {"general entity, file URL", "<!DOCTYPE p:profile [<!ENTITY x SYSTEM 'file://%1'>]>"
                                 "<p:profile xmlns:p='urn:p'><p:v>&x;</p:v></p:profile>"},
    {"general entity, plain path", "<!DOCTYPE r [<!ENTITY x SYSTEM '%1'>]><r>&x;</r>"},
    {"general entity with a public id", "<!DOCTYPE r [<!ENTITY x PUBLIC '-//X//Y' '%1'>]><r>&x;</r>"},
    {"general entity inside an internal one", "<!DOCTYPE r [<!ENTITY x SYSTEM '%1'><!ENTITY y 'a&x;b'>]><r>&y;</r>"},
    {"parameter entity", "<!DOCTYPE r [<!ENTITY % x SYSTEM '%1'> %x;]><r>a</r>"},
    {"parameter entity declaring a general one",
     "<!DOCTYPE r [<!ENTITY % x SYSTEM 'file://%1'> %x; <!ENTITY y 'z'>]><r>&y;</r>"},
};

}  // namespace

TEST(XmlExternalEntities, AreRefusedAndNeverRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString secret = dir.filePath(QStringLiteral("secret.txt"));
    WriteEntityFile(secret, kSecret);
    for (const ST_HOSTILE_CASE& c : kHostileCases) {
        SCOPED_TRACE(c.what);
        const QByteArray text = QString::fromUtf8(c.text).arg(secret).toUtf8();
        CXmlParseError error;
        const CXmlDocument document = CXmlDocument::LoadXml(text, &error);
        EXPECT_TRUE(document.IsNull()) << Everything(document).constData();
        EXPECT_NE(error.nErrorCode, 0);
        EXPECT_FALSE(error.strReason.isEmpty());
        EXPECT_FALSE(Everything(document).contains(kSecret));

        // The same from a file, as profiles, settings and templates are read.
        const QString path = dir.filePath(QStringLiteral("hostile.xml"));
        WriteEntityFile(path, text);
        EXPECT_TRUE(CXmlDocument::LoadFile(path, &error).IsNull());
        EXPECT_NE(error.nErrorCode, 0);
    }
}

TEST(XmlExternalEntities, AnExternalDtdIsNeverLoaded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString dtd = dir.filePath(QStringLiteral("outside.dtd"));
    WriteEntityFile(dtd, "<!ENTITY s '" + kSecret + "'>");
    CXmlParseError error;
    const CXmlDocument document =
        CXmlDocument::LoadXml(QStringLiteral("<!DOCTYPE r SYSTEM '%1'><r>a&s;b</r>").arg(dtd).toUtf8(), &error);
    EXPECT_FALSE(Everything(document).contains(kSecret));
}

TEST(XmlExternalEntities, InternalEntitiesStillExpand)
{
    const CXmlDocument document = CXmlDocument::LoadXml(
        "<!DOCTYPE r [<!ENTITY a 'one'><!ENTITY b '&a; two'>]><r x='&b;'><v>&b; &amp; &#x33;</v></r>");
    ASSERT_FALSE(document.IsNull());
    const CXmlNode root = document.DocumentElement();
    EXPECT_EQ(root.Attribute(QStringLiteral("x")), QStringLiteral("one two"));
    EXPECT_EQ(root.FirstChild().Text(), QStringLiteral("one two & 3"));
}

// Entities that expand into each other a billion times over are refused
// quickly, though texts of any length are taken where no entity is declared.
TEST(XmlExternalEntities, ExpansionsThatExplodeAreRefused)
{
    QByteArray declarations = "<!ENTITY e0 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'>";
    for (int level = 1; level <= 9; ++level) {
        declarations += "<!ENTITY e" + QByteArray::number(level) + " '";
        for (int i = 0; i < 10; ++i)
            declarations += "&e" + QByteArray::number(level - 1) + ";";
        declarations += "'>";
    }
    const QByteArray text = "<!DOCTYPE r [" + declarations + "]><r>&e9;</r>";
    CXmlParseError error;
    EXPECT_TRUE(CXmlDocument::LoadXml(text, &error).IsNull());
    EXPECT_NE(error.nErrorCode, 0);
    EXPECT_FALSE(error.strReason.isEmpty());
}

// A few hundred bytes whose entities expand into each other to 6.4 MB of
// text: as a text of its own that length is taken, so only the check of how
// far expansions grow refuses it. Every way of reading refuses it, with the
// layout filter and without.
TEST(XmlExternalEntities, ExpansionsAreCheckedWithOrWithoutTheLayoutFilter)
{
    QByteArray declarations = "<!ENTITY e0 '" + QByteArray(64, 'x') + "'>";
    for (int level = 1; level <= 5; ++level) {
        declarations += "<!ENTITY e" + QByteArray::number(level) + " '";
        for (int i = 0; i < 10; ++i)
            declarations += "&e" + QByteArray::number(level - 1) + ";";
        declarations += "'>";
    }
    const QByteArray text = "<!DOCTYPE r [" + declarations + "]><r><v>&e5;</v></r>";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("laughs.xml"));
    WriteEntityFile(path, text);

    struct ST_READ {
        const char* what;
        std::function<CXmlDocument(CXmlParseError*)> read;
    };
    const ST_READ reads[] = {
        {"LoadXml", [&](CXmlParseError* pError) { return CXmlDocument::LoadXml(text, pError); }},
        {"LoadFile", [&](CXmlParseError* pError) { return CXmlDocument::LoadFile(path, pError); }},
        {"LoadFileOutline, content kept",
         [&](CXmlParseError* pError) {
             return CXmlDocument::LoadFileOutline(path, 1, [](const QString&) { return true; }, pError);
         }},
        {"LoadFileOutline, content left out",
         [&](CXmlParseError* pError) {
             return CXmlDocument::LoadFileOutline(path, 1, [](const QString&) { return false; }, pError);
         }},
    };
    for (const bool bFilter : {true, false}) {
        for (const ST_READ& read : reads) {
            SCOPED_TRACE(std::string(read.what) + (bFilter ? ", layout filter" : ", no layout filter"));
            std::optional<XmlInternal::CReadWithoutLayoutFilter> withoutFilter;
            if (!bFilter)
                withoutFilter.emplace();
            CXmlParseError error;
            const CXmlDocument document = read.read(&error);
            EXPECT_TRUE(document.IsNull()) << Everything(document).size() << " bytes built";
            EXPECT_NE(error.nErrorCode, 0);
            EXPECT_FALSE(error.strReason.isEmpty());
        }
    }

    // Without entities, a text of that length is a text like any other.
    const QByteArray plain = "<r><v>" + QByteArray(6400000, 'x') + "</v></r>";
    for (const bool bFilter : {true, false}) {
        std::optional<XmlInternal::CReadWithoutLayoutFilter> withoutFilter;
        if (!bFilter)
            withoutFilter.emplace();
        CXmlParseError error;
        const CXmlDocument document = CXmlDocument::LoadXml(plain, &error);
        ASSERT_FALSE(document.IsNull()) << error.strReason.toStdString();
        EXPECT_EQ(document.DocumentElement().FirstChild().Text().size(), 6400000);
    }
}

// The tree of a read without the layout filter is the tree of a read with it.
TEST(XmlReadSteps, TheLayoutFilterChangesNothingInTheTree)
{
    const QByteArray cases[] = {
        "<r>\n  <a>  </a>\n  <b> x </b>\n  <!-- c -->\n  <c><d/>\n</c>\n</r>",
        "<!DOCTYPE r [<!ENTITY e '<d/> '>]><r>\n <a>&e;</a>\n</r>",
    };
    for (const QByteArray& text : cases) {
        SCOPED_TRACE(text.toStdString());
        const CXmlDocument filtered = CXmlDocument::LoadXml(text);
        ASSERT_FALSE(filtered.IsNull());
        XmlInternal::CReadWithoutLayoutFilter withoutFilter;
        const CXmlDocument plain = CXmlDocument::LoadXml(text);
        ASSERT_FALSE(plain.IsNull());
        EXPECT_EQ(Everything(plain), Everything(filtered));
    }
}

// A FIFO blocks whoever opens it for reading until a writer comes: as an
// entity or as the document itself it must never be opened.
TEST(XmlExternalEntities, AFifoIsNeverOpened)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CFifoBait entityFifo(dir.filePath(QStringLiteral("entity-fifo")), kSecret);
    CFifoBait documentFifo(dir.filePath(QStringLiteral("document-fifo")), kSecret);
    ASSERT_TRUE(entityFifo.IsMade() && documentFifo.IsMade());

    CXmlParseError error;
    const CXmlDocument viaEntity = CXmlDocument::LoadXml(
        QStringLiteral("<!DOCTYPE r [<!ENTITY x SYSTEM '%1'>]><r>&x;</r>").arg(entityFifo.Path()).toUtf8(), &error);
    EXPECT_TRUE(viaEntity.IsNull());
    EXPECT_NE(error.nErrorCode, 0);
    EXPECT_FALSE(Everything(viaEntity).contains(kSecret));

    const CXmlDocument direct = CXmlDocument::LoadFile(documentFifo.Path(), &error);
    EXPECT_TRUE(direct.IsNull());
    EXPECT_NE(error.nErrorCode, 0);
    EXPECT_FALSE(Everything(direct).contains(kSecret));
}

TEST(XmlExternalEntities, ASchemaFileIsReadTheSameWay)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString secret = dir.filePath(QStringLiteral("secret.txt"));
    WriteEntityFile(secret, kSecret);
    const QString schemaPath = dir.filePath(QStringLiteral("s.xsd"));
    WriteEntityFile(schemaPath, QStringLiteral("<!DOCTYPE xs:schema [<!ENTITY x SYSTEM '%1'>]>"
                                         "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:s'>"
                                         "<xs:annotation><xs:documentation>&x;</xs:documentation></xs:annotation>"
                                         "<xs:element name='r' type='xs:string'/></xs:schema>")
                              .arg(secret)
                              .toUtf8());
    QString message;
    EXPECT_EQ(CXmlSchema::Load(schemaPath, &message), nullptr);
    EXPECT_FALSE(message.isEmpty());

    // An include names another schema file: that is not read either.
    const QString including = dir.filePath(QStringLiteral("including.xsd"));
    WriteEntityFile(including, QStringLiteral("<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:s'>"
                                        "<xs:include schemaLocation='%1'/></xs:schema>")
                             .arg(schemaPath)
                             .toUtf8());
    EXPECT_EQ(CXmlSchema::Load(including, &message), nullptr);

    // With the entity internal the schema compiles as before.
    WriteEntityFile(schemaPath, "<!DOCTYPE xs:schema [<!ENTITY x 'text'>]>"
                          "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:s'>"
                          "<xs:annotation><xs:documentation>&x;</xs:documentation></xs:annotation>"
                          "<xs:element name='r' type='xs:string'/></xs:schema>");
    const std::shared_ptr<const CXmlSchema> pSchema = CXmlSchema::Load(schemaPath, &message);
    ASSERT_NE(pSchema, nullptr) << message.toStdString();
    EXPECT_EQ(CXmlDocument::LoadXml("<r xmlns='urn:s'>v</r>").Validate(*pSchema), 0);
}
