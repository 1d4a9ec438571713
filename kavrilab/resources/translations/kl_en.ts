<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts for the program's Russian source texts, by translation context. -->
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>CompositePathWidget</name>
    <message>
        <source>Домой</source>
        <translation>Home</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Импортировать настройки VazirLab %1?</source>
        <translation>Do you want to import settings from VazirLab %1?</translation>
    </message>
    <message>
        <source>Импортировать настройки VazirLab предшествующей версии?</source>
        <translation>Do you want to import settings from previous version of VazirLab?</translation>
    </message>
</context>
</TS>
