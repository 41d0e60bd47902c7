#pragma once
// The translator of EDS device descriptions: the reader parses the whole
// file into sections and entries, and the conversion fills the new profile
// from them.

#include "translate/EdsConvertContext.h"
#include "translate/EdsFileReader.h"
#include "translate/Translate.h"

class CTranslateEDSFile final : public CTranslate
{
public:
    CTranslateEDSFile();
    ~CTranslateEDSFile() override;

    // The reader opens the file; the base's own path and input stay unused.
    int Open(const QString& path) override;
    void Close() override;
    int Parse() override;
    int Convert(CMSF_Profile_ProfileData* pProfile) override;

    // The status and message arguments of a reading that ended with the code.
    int SetParseResult(int nEndCode);
    // "Device", or "Device.ProdCode", for the mandatory check's code.
    static QString FormatMissingItem(int nCode, EEDS_SECTION_ALL eSection, EEDS_ENTRY_ALL eEntry);

    const CEDSFileReader& GetReader() const { return m_reader; }
    const CEDSConvertContext& GetContext() const { return m_context; }

private:
    CEDSFileReader m_reader;
    CEDSConvertContext m_context;
};
