/*
 * Supplies the part common to the translators: opening the input, handing it out line by line, and
 * answering from fixed tables for section labels and language codes. Opening reads nothing; the
 * first line request or end check loads the whole file, and a read position then moves through
 * that buffer. Rewinding therefore only resets the position, which makes repeated passes possible
 * without reading the file again.
 */
#include "translate/Translate.h"

#include <QFileInfo>

namespace {

struct ST_SECTION_LABELS {
    quint32 dwSectionType;
    const char* section;
    const char* infoPart;
};

// Labels of every imported profile's sections and info parts.
constexpr ST_SECTION_LABELS kSectionLabels[] = {
    {1, "FileSection", "FileInfo"},
    {2, "DeviceSection", "DeviceInfo"},
    {3, "CommIfSection", "CommIfInfo"},
    {4, "BlockSection", "BlockInfo"},
};

struct ST_LANGUAGE_BY_EXTENSION {
    const char* extension;
    const char* language;
};

// The language variants of a GSD file carry the language in the extension.
constexpr ST_LANGUAGE_BY_EXTENSION kLanguages[] = {
    {"gsd", "en"}, {"gse", "en"}, {"gsf", "fr"}, {"gsg", "de"},
    {"gsi", "it"}, {"gsp", "pt"}, {"gss", "es"},
};

}  // namespace

CTranslate::CTranslate() = default;

CTranslate::~CTranslate()
{
    // Virtual dispatch in a destructor stops at this class, so this runs the base's own Close; a
    // derived class has to release its resources in its own destructor.
    Close();
}

int CTranslate::Open(const QString& path)
{
    // A rejected path returns before any member changes, so an input opened earlier stays as it
    // was.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return 0;
    if (m_fileInput.isOpen())
        m_fileInput.close();
    m_strPath = path;
    m_fileInput.setFileName(path);
    m_arrInput.clear();
    m_bInputLoaded = false;
    m_nReadPosition = 0;
    // Text mode only changes line ends, which ReadLine handles anyway; a
    // failed open is Parse's to report.
    m_fileInput.open(QIODevice::ReadOnly);
    return 1;
}

void CTranslate::Close()
{
    if (m_fileInput.isOpen())
        m_fileInput.close();
}

void CTranslate::FillSectionNames(CSectionNameTable* pNames)
{
    if (!pNames)
        return;
    // Type 3 with the info label, for example, lands at (3 - 1) * 4 + 2 = 10.
    for (const ST_SECTION_LABELS& labels : kSectionLabels) {
        (*pNames)[SectionNameIndex(labels.dwSectionType, SECTION_NAME_LABEL)] = QString::fromLatin1(labels.section);
        (*pNames)[SectionNameIndex(labels.dwSectionType, SECTION_NAME_INFO_LABEL)] =
            QString::fromLatin1(labels.infoPart);
    }
}

void CTranslate::GetResult(int* pStatus, QStringList* pArguments)
{
    if (pStatus)
        *pStatus = m_nStatus;
    if (pArguments)
        *pArguments = m_arrArguments;
}

QString CTranslate::GetFileExtension() const
{
    const qsizetype dot = m_strPath.lastIndexOf(u'.');
    return dot < 0 ? QString() : m_strPath.mid(dot + 1);
}

QString CTranslate::GetLanguageCode() const
{
    const QString extension = GetFileExtension();
    for (const ST_LANGUAGE_BY_EXTENSION& row : kLanguages) {
        if (extension.compare(QLatin1String(row.extension), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(row.language);
    }
    return QString();
}

void CTranslate::LoadInput()
{
    // Set before reading, so an empty or failed read is not tried again until the next Open.
    m_bInputLoaded = true;
    if (m_fileInput.isOpen())
        m_arrInput = m_fileInput.readAll();
}

bool CTranslate::IsInputAtEnd()
{
    if (!m_bInputLoaded)
        LoadInput();
    return !m_fileInput.isOpen() || m_nReadPosition >= m_arrInput.size();
}

int CTranslate::ReadLine(QByteArrayView& line)
{
    line = QByteArrayView();
    if (IsInputAtEnd())
        return 0;
    const qsizetype lineFeed = m_arrInput.indexOf('\n', m_nReadPosition);
    const qsizetype end = lineFeed < 0 ? m_arrInput.size() : lineFeed;
    line = QByteArrayView(m_arrInput).sliced(m_nReadPosition, end - m_nReadPosition);
    // For "a\r\nb" the first call moves to 3 and gives "a", the second ends at 4 with "b". A final
    // line feed adds no empty line.
    m_nReadPosition = lineFeed < 0 ? end : end + 1;
    if (line.endsWith('\r'))
        line.chop(1);
    return 1;
}
