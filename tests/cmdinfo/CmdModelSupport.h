#pragma once
// The command-information editor over a project that passes F7 under one
// device model: the program's texts, the shipped format plug-in and the
// model loaded from a program folder of the model's own, the base project
// (tests/support/ModelProgram.h) open, the controller over its first
// COMM_IF and BLOCK sections, and F7 on the road.

#include "CnvTestSupport.h"
#include "platform/Message.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"
#include "tests/support/ModelProgram.h"
#include "tests/support/ProfileGenerator.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace cmd_model {

// The check's errors, one line each: section, part, row, item and words.
inline QStringList ErrorLines(const CCheckMessageArray& messages)
{
    QStringList lines;
    for (const _ST_KVD_CHECK_MESSAGE& message : messages) {
        if (message.IsError())
            lines << QStringLiteral("%1 %2/%3 row %4 item %5: %6")
                         .arg(message.nMessageId)
                         .arg(message.strSection, message.strPart)
                         .arg(message.nRow)
                         .arg(message.nItemType)
                         .arg(message.strText);
    }
    return lines;
}

class CModelProject
{
public:
    // Loads the program's texts, then the model (kept from the last open
    // of the same model), then the base project anew; fails the test where
    // any of them does not load.
    // plant: what the base project holds besides, where given.
    void Open(const QTemporaryDir& dir, const ModelProgram::ST_MODEL& model,
              const std::function<void(ProfileGen::Project&)>& plant = {})
    {
        if (m_pModel != &model)
            Close();
        CommandManager::GetInstance()->Clear();
        if (m_pUtility)
            m_pUtility->m_pProfile = nullptr;
        m_pProfile.reset();
        if (!m_resources) {
            m_resources = CResourceModule::Load(QStringLiteral(TALLISKER_PROGRAM_DIR "/Tallisker_RC.so"));
            ASSERT_NE(m_resources, nullptr);
            SetCurrentStringTable(&m_resources->Strings());
        }
        if (!m_pUtility) {
            m_pUtility = ModelProgram::LoadModel(dir.path(), model);
            m_pModel = &model;
        }
        const QString path = dir.path() + QStringLiteral("/base-%1.kvdproj").arg(model.kind);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ProfileGen::Project project = ModelProgram::BaseProject(model);
        if (plant)
            plant(project);
        file.write(ProfileGen::ToXml(project).toUtf8());
        file.close();
        m_pProfile = std::make_unique<CMSF_Profile_ProfileData>(path, quint32(model.kind));
        m_pUtility->m_pProfile = m_pProfile.get();
        CommandManager::GetInstance()->Clear();
    }

    void Close()
    {
        CommandManager::GetInstance()->Clear();
        if (m_pUtility)
            m_pUtility->m_pProfile = nullptr;
        ModelProgram::UnloadModel(m_pUtility);
        m_pModel = nullptr;
        m_pProfile.reset();
    }

    ~CModelProject()
    {
        Close();
        if (m_resources)
            SetCurrentStringTable(nullptr);
    }

    CCommonUtility* Utility() const { return m_pUtility.get(); }
    CMSF_Profile_ProfileData& Profile() const { return *m_pProfile; }

    // The first section of the type.
    CMSF_Profile_SectionInfo* FirstSection(quint32 dwType) const
    {
        CMSF_Profile_SectionArray sections;
        m_pProfile->Get(dwType, sections);
        return sections.isEmpty() ? nullptr : sections.first();
    }

    // The member of that label in the part of that label of the section.
    CMSF_Profile_ElemInfo* Member(quint32 dwSectionType, const QString& part, const QString& label) const
    {
        CMSF_Profile_SectionInfo* pSection = FirstSection(dwSectionType);
        CMSF_Profile_PartInfo* pPart = pSection ? pSection->FindPart(part) : nullptr;
        return pPart ? pPart->FindElem(label) : nullptr;
    }

    // F7 with every device model run, each error as a user tells it apart
    // (ModelProgram::ErrorsByMember).
    QStringList ErrorsByMember() const
    {
        return ModelProgram::ErrorsByMember(ModelProgram::CheckWithModels(*m_pUtility, *m_pProfile, m_stamp),
                                            *m_pProfile);
    }

    // F7 on the project as it stands: the errors, one line each.
    QStringList F7Errors() const
    {
        return ErrorLines(ModelProgram::CheckAsF7(*m_pUtility, *m_pProfile, m_stamp));
    }

private:
    std::unique_ptr<CResourceModule> m_resources;
    std::unique_ptr<CCommonUtility> m_pUtility;
    const ModelProgram::ST_MODEL* m_pModel = nullptr;
    std::unique_ptr<CMSF_Profile_ProfileData> m_pProfile;
    const QDateTime m_stamp{QDate(2026, 12, 17), QTime(9, 0, 0)};
};

}  // namespace cmd_model
