#include "model/ProfileException.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <functional>

namespace {

struct CodeCase {
    std::function<void()> raise;
    quint32 code;
};

}  // namespace

TEST(ProfileExceptions, EveryClassCarriesItsCodeAndIsCatchableAsTheBase)
{
    const CodeCase cases[] = {
        {[] { throw CMSF_Profile_FileNotFoundException(); }, 0xF305E001u},
        {[] { throw CMSF_Profile_RangeException(); }, 0xF305E002u},
        {[] { throw CMSF_Profile_MemoryRequestException(); }, 0xF305E004u},
        {[] { throw CMSF_Profile_CreateRootException(); }, 0xF305E005u},
        {[] { throw CMSF_Profile_InvalidDescException(); }, 0xF305E006u},
        {[] { throw CMSF_Profile_InvalidAPICallException(); }, 0xF305E007u},
        {[] { throw CMSF_Profile_NULL_Exception(); }, 0xF305E008u},
        {[] { throw CMSF_Profile_InvalidXMLDocumentInstanceException(); }, 0xF305E009u},
        {[] { throw CMSF_Profile_WriteFileException(); }, 0xF305E00Au},
        {[] { throw CMSF_Profile_SchemaCheckException(); }, 0xF305E00Bu},
    };
    for (const auto& c : cases) {
        try {
            c.raise();
            FAIL() << "nothing thrown";
        } catch (const CMSF_Profile_ExceptionBase& e) {
            EXPECT_EQ(e.GetCode(), c.code);
        }
    }
    EXPECT_NE(CMSF_Profile_InvalidVersionException().GetCode(), 0xF305E003u);
}

TEST(ProfileExceptions, CopyKeepsTheCode)
{
    CMSF_Profile_SchemaCheckException original;
    CMSF_Profile_SchemaCheckException copy(original);
    CMSF_Profile_ExceptionBase base(copy);
    EXPECT_EQ(copy.GetCode(), 0xF305E00Bu);
    EXPECT_EQ(base.GetCode(), 0xF305E00Bu);
}

// A plug-in has its own copy of the profile library; what it throws must
// still be caught by type in the program.
TEST(ProfileExceptions, ThrownInASharedObjectCaughtByTypeInTheProgram)
{
    void* handle = dlopen(MODEL_THROWER_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto raise = reinterpret_cast<void (*)(int)>(dlsym(handle, "ThrowProfileException"));
    ASSERT_NE(raise, nullptr);

    EXPECT_THROW(raise(0), CMSF_Profile_SchemaCheckException);
    EXPECT_THROW(raise(1), CMSF_Profile_InvalidDescException);
    try {
        raise(2);
        FAIL() << "nothing thrown";
    } catch (const CMSF_Profile_SchemaCheckException&) {
        FAIL() << "caught as the wrong class";
    } catch (const CMSF_Profile_ExceptionBase& e) {
        EXPECT_EQ(e.GetCode(), 0xF305E001u);
    }
    dlclose(handle);
}
