/*
 * Finds the communication-interface types a profile names and tells which of them lacks a serving
 * plug-in. The first function gathers one record per part, and the second takes such a record and
 * asks the service about its types in order. The records point into the profile's own nodes, so
 * they are usable only while that profile lives.
 */
#include "core/CommIfTypes.h"

#include "core/CommonUtility.h"
#include "model/KeptContent.h"
#include "model/MemberColumns.h"
#include "model/ProfileModel.h"

QList<ST_COMM_IF_TYPE_MEMBER> FindCommIfTypeMembers(const CMSF_Profile_ProfileData& profile)
{
    QList<ST_COMM_IF_TYPE_MEMBER> members;
    CMSF_Profile_SectionArray sections;
    ChangeableNode(&profile)->Get(SECTIONTYPE_COMM_IF, sections);
    for (CMSF_Profile_SectionInfo* pSection : std::as_const(sections)) {
        CMSF_Profile_PartArray parts;
        pSection->Get(PARTTYPE_COMM_IF_INFO, parts);
        for (CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
            CMSF_Profile_ElemInfo* pElem = FindProfileFileElem(pPart, QStringLiteral("CommIFTypeID"));
            CMSF_Profile_ItemInfo* pData = pElem ? GetColumnItem(*pElem, ITEMTYPE_DATA) : nullptr;
            if (!pData)
                continue;
            ST_COMM_IF_TYPE_MEMBER member{pSection, pPart, pElem, pData, {}};
            for (const auto& value : std::as_const(pData->m_arrData)) {
                if (!value.strText.isEmpty())
                    member.types.append(value.strText);
            }
            // Parts with only empty values are dropped here, so a listed member has at least one
            // type.
            if (!member.types.isEmpty())
                members.append(member);
        }
    }
    return members;
}

// Since empty texts are never collected as types, an empty result cannot be mistaken for an
// unserved one.
QString FirstUnservedCommIfType(const CCommonUtility& service, const ST_COMM_IF_TYPE_MEMBER& member)
{
    for (const QString& type : member.types) {
        if (!service.IsCommIfTypeServed(type))
            return type;
    }
    return QString();
}
