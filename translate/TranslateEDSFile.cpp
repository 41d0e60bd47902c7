#include "translate/TranslateEDSFile.h"

#include "translate/EdsConvert.h"

#include <exception>

namespace {

const QString kEdsArgument = QStringLiteral("eds");

}  // namespace

CTranslateEDSFile::CTranslateEDSFile() = default;

CTranslateEDSFile::~CTranslateEDSFile()
{
    CTranslateEDSFile::Close();
}

int CTranslateEDSFile::Open(const QString& path)
{
    return m_reader.Open(path);
}

void CTranslateEDSFile::Close()
{
    m_reader.Close();
}

int CTranslateEDSFile::Parse()
{
    m_nStatus = TRANSLATE_STATUS_NONE;
    if (!m_reader.IsOpen()) {
        m_nStatus = TRANSLATE_STATUS_NOT_READABLE;
        return 0;
    }
    try {
        int code = EdsSyntaxStep(2, m_reader);
        while (code == EDS_CODE_OK) {
            code = m_reader.ReadStatement();
            if (code == EDS_CODE_OK)
                code = m_reader.ProcessStatement();
        }
        return SetParseResult(code);
    } catch (...) {
        // What was read so far is converted; Convert then reports the
        // import as incomplete.
        m_reader.m_bWarning = 1;
        return 1;
    }
}

int CTranslateEDSFile::SetParseResult(int nEndCode)
{
    if (nEndCode == EDS_CODE_FINISHED) {
        EEDS_SECTION_ALL eSection = EDS_SECTION_NONE;
        EEDS_ENTRY_ALL eEntry = EDS_ENTRY_NONE;
        const int code = m_reader.CheckMandatory(eSection, eEntry);
        if (code == EDS_CODE_OK) {
            m_nStatus = TRANSLATE_STATUS_NONE;
            return 1;
        }
        m_arrArguments.append(m_reader.GetPath());
        m_arrArguments.append(kEdsArgument);
        m_arrArguments.append(FormatMissingItem(code, eSection, eEntry));
        m_nStatus = TRANSLATE_STATUS_MISSING;
        return 0;
    }
    m_arrArguments.append(kEdsArgument);
    m_arrArguments.append(m_reader.GetPath());
    m_arrArguments.append(QString::number(m_reader.GetStatementLine()));
    m_nStatus = nEndCode == EDS_CODE_UNTERMINATED_QUOTE ? TRANSLATE_STATUS_UNTERMINATED : TRANSLATE_STATUS_SYNTAX;
    return 0;
}

QString CTranslateEDSFile::FormatMissingItem(int nCode, EEDS_SECTION_ALL eSection, EEDS_ENTRY_ALL eEntry)
{
    QString item = GetEdsSectionKeyword(eSection);
    if (nCode == EDS_CODE_MISSING_ENTRY)
        item += u'.' + GetEdsEntryKeyword(eEntry);
    return item;
}

// Skipped entries, malformed values and a conversion cut short all leave
// the new profile open; only the message tells the user it is incomplete.
int CTranslateEDSFile::Convert(CMSF_Profile_ProfileData* pProfile)
{
    int result = 0;
    try {
        result = ConvertEdsToProfile(pProfile, &m_reader, &m_context);
    } catch (...) {
        m_context.m_bError = 1;
        result = 0;
    }
    // Written once the conversion is over, so that each line can lead to
    // the item made from what it names, and written however it ended.
    WriteWarningLines(&m_context);
    // Parameters made writable against their descriptor are a change the
    // user must look at, as data left out is.
    if (result == EDS_RESULT_OK && !m_context.m_bError && !m_reader.m_bWarning
        && m_context.m_readOnlyParameters.nCount == 0)
        return 1;
    m_arrArguments.append(kEdsArgument);
    m_arrArguments.append(QStringLiteral("DeviceNet"));
    m_nStatus = TRANSLATE_STATUS_CONVERT;
    return 0;
}
