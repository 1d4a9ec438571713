/*
 * Checks the built library from its caller's side: which mangled symbols the dynamic linker can
 * find in it, and whether its exceptions can be caught by type outside it.
 */
#include "lgcykfd/LegacyKfd.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// The environment binds the conversion by its mangled name when it loads the library, and takes
// its exceptions across the library's edge; everything else stays inside.
TEST(LibraryExport, ExportsTheConversionAndItsExceptionsOnly)
{
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so no second copy
    // is loaded.
    void* const library = dlopen(LGCYKFD_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_NE(dlsym(library, "_ZN9LegacyKfd11convertToV9ERK10QByteArrayj"), nullptr);
    EXPECT_NE(dlsym(library, "_ZN9LegacyKfd5toV10ERK10QByteArray"), nullptr);
    // _ZTI names type information, which a catch outside the library needs to match the type.
    EXPECT_NE(dlsym(library, "_ZTIN9LegacyKfd23ExceptionUnknownVersionE"), nullptr);
    EXPECT_EQ(dlsym(library, "_ZN9LegacyKfd11BuilderData5resetEtt"), nullptr);
    EXPECT_EQ(dlsym(library, "_ZN9LegacyKfd6readV8ER11QDataStreamRNS_11BuilderDataE"), nullptr);
    EXPECT_EQ(dlsym(library, "_ZN9LegacyKfd7Diagram4loadERK10QByteArray"), nullptr);
    EXPECT_EQ(dlsym(library, "_ZN9LegacyKfd20convertElementRecordER10QByteArray"), nullptr);
    EXPECT_EQ(dlsym(library, "_ZTIN9LegacyKfd16UndoableCommands9ExceptionE"), nullptr);
    EXPECT_EQ(dlsym(library, "_ZN9LegacyKfd9KfdReader14readDeviceTypeERK10QByteArray"), nullptr);
    dlclose(library);
}

TEST(LibraryExport, UnknownVersionIsCaughtByTheCallerAsALegacyKfdError)
{
    EXPECT_THROW(LegacyKfd::convertToV9(QByteArray(), 9), LegacyKfd::ExceptionUnknownVersion);
    // Version 8 is known, so here the empty body itself is refused.
    EXPECT_THROW(LegacyKfd::convertToV9(QByteArray(), 8), LegacyKfd::Exception);
    EXPECT_THROW(LegacyKfd::toV10(QByteArray::fromHex("0200000010")), LegacyKfd::Exception);
}

} // namespace
