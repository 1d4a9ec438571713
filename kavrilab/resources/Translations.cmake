# The translations compiled into the environment under ":/translations": our English catalogue
# kl_en (built with lrelease from kl_en.ts) and Qt's own Russian catalogue qtbase_ru as the
# distribution installs it. Sets KAVR_TRANSLATIONS_SOURCE to the generated resource source, whose
# resources are registered by Q_INIT_RESOURCE(translations).

set(translations_dir ${CMAKE_CURRENT_LIST_DIR}/translations)

qt5_add_translation(kl_en_qm ${translations_dir}/kl_en.ts)

get_target_property(qmake_location Qt5::qmake IMPORTED_LOCATION)
execute_process(COMMAND ${qmake_location} -query QT_INSTALL_TRANSLATIONS
    OUTPUT_VARIABLE qt_translations_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
find_file(KAVR_QTBASE_RU_QM qtbase_ru.qm
    PATHS ${qt_translations_dir} /usr/share/qt5/translations
    NO_DEFAULT_PATH REQUIRED
    DOC "Qt's Russian translation (Debian package qttranslations5-l10n)")

# The catalogue lies beside the resource file and is named relative to it: the resource file is XML,
# where an ampersand or a "<" of the checkout's path would end the name.
file(RELATIVE_PATH KL_EN_QM ${CMAKE_CURRENT_BINARY_DIR} ${kl_en_qm})
set(QTBASE_RU_QM ${KAVR_QTBASE_RU_QM})
configure_file(${translations_dir}/translations.qrc.in ${CMAKE_CURRENT_BINARY_DIR}/translations.qrc @ONLY)

set(KAVR_TRANSLATIONS_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/qrc_translations.cpp)
add_custom_command(
    OUTPUT ${KAVR_TRANSLATIONS_SOURCE}
    COMMAND Qt5::rcc --name translations --output ${KAVR_TRANSLATIONS_SOURCE}
        ${CMAKE_CURRENT_BINARY_DIR}/translations.qrc
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/translations.qrc ${kl_en_qm} ${KAVR_QTBASE_RU_QM}
    COMMENT "Compiling the translations into a resource"
    VERBATIM)
set_source_files_properties(${KAVR_TRANSLATIONS_SOURCE} PROPERTIES SKIP_AUTOGEN ON GENERATED ON)
