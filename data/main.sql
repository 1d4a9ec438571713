-- The target database supplied with VazirLab: the controller models, their registers and constants,
-- the help documents and the program version. The build runs this script with the sqlite3 tool in
-- the folder of this file (the preview images are read from previews/) and places the result,
-- main.sqlite, beside the programs. The program opens it read-only.
--
-- Register addresses lie in the controller's own register segments of its memory map, BIT is 1
-- exactly for addresses in a bit segment, and every ID is unique within its table. Names are given
-- in Russian and English; a language is offered when the targets have names in it.

PRAGMA encoding = 'UTF-8';
BEGIN;

-- The program version: names the settings folder and is compared by the update check.
CREATE TABLE keyvalue (
    key TEXT PRIMARY KEY NOT NULL,
    value INTEGER NOT NULL
);
INSERT INTO keyvalue (key, value) VALUES
    ('kl_version_major', 2),
    ('kl_version_minor', 5);

-- Controller models. KVX_version is the system-software version word (BCD, 0x0105 is v.1.5) that a
-- diagram for the model requires; RecNum is the display order.
CREATE TABLE targets (
    id INTEGER NOT NULL,
    Name_ru TEXT NOT NULL,
    Name_en TEXT NOT NULL,
    KVX_version INTEGER NOT NULL,
    RecNum INTEGER NOT NULL,
    Img BLOB NOT NULL
);
INSERT INTO targets (id, Name_ru, Name_en, KVX_version, RecNum, Img) VALUES
    -- The 18 family; the S models are reached over a serial port, the U models over USB.
    (2, 'КВ-181С', 'KV-181S', 258, 10, readfile('previews/kv18.png')),
    (3, 'КВ-182С', 'KV-182S', 260, 20, readfile('previews/kv18.png')),
    (7, 'КВ-182У', 'KV-182U', 260, 30, readfile('previews/kv18.png')),
    -- The 24 family, USB; the 242M has the larger memory map with two word segments for diagrams.
    (1, 'КВ-241', 'KV-241', 261, 40, readfile('previews/kv24.png')),
    (10, 'КВ-242М', 'KV-242M', 513, 50, readfile('previews/kv24.png')),
    -- A network gateway: it runs no diagram, so it has no register table.
    (13, 'Шлюз КВ-Сеть', 'KV-Net gateway', 256, 60, X''),
    -- The simulation target: every address above 0 is a word cell.
    (17, 'Симулятор', 'Simulator', 0, 100, X'');

-- Help-menu entries, one row per entry with the columns of each language.
CREATE TABLE docs (
    Name_ru TEXT NOT NULL,
    Path_ru TEXT NOT NULL,
    Class_ru TEXT NOT NULL,
    Name_en TEXT NOT NULL,
    Path_en TEXT NOT NULL,
    Class_en TEXT NOT NULL,
    RecNum INTEGER NOT NULL
);
INSERT INTO docs (Name_ru, Path_ru, Class_ru, Name_en, Path_en, Class_en, RecNum) VALUES
    ('Руководство пользователя', 'docs/ru/manual.html', 'RelativePathF1',
     'User manual', 'docs/en/manual.html', 'RelativePathF1', 10),
    ('-', '', 'Divider', '-', '', 'Divider', 20),
    ('Что нового', 'docs/ru/release-notes.txt', 'ReleaseNotes',
     'Release notes', 'docs/en/release-notes.txt', 'ReleaseNotes', 30),
    ('Пользовательское соглашение', 'docs/ru/eula.txt', 'EULA',
     'User agreement', 'docs/en/eula.txt', 'EULA', 40);

-- The constants every model offers (IsAddress = 0), copied into each register table below.
CREATE TEMP TABLE common_constants (
    ID INTEGER, ParentID INTEGER, IsGroup INTEGER, Name_ru TEXT, Name_en TEXT,
    ShortName_ru TEXT, ShortName_en TEXT, Value INTEGER, RecNum INTEGER
);
INSERT INTO common_constants VALUES
    (1000, 0, 1, 'Время', 'Time', NULL, NULL, NULL, 1),
    (1001, 1000, 1, 'Интервалы, мс', 'Intervals, ms', NULL, NULL, NULL, 2),
    (1002, 0, 1, 'Логические значения', 'Logical values', NULL, NULL, NULL, 3),
    (1003, 0, 1, 'Пределы', 'Limits', NULL, NULL, NULL, 4),
    (1004, 0, 1, 'Коды ошибок', 'Error codes', NULL, NULL, NULL, 5),
    (1010, 1001, 0, '10 мс', '10 ms', '10мс', '10ms', 10, 1),
    (1011, 1001, 0, '100 мс', '100 ms', '100мс', '100ms', 100, 2),
    (1012, 1001, 0, '1 секунда', '1 second', '1с', '1s', 1000, 3),
    (1013, 1001, 0, '1 минута', '1 minute', '1мин', '1min', 60000, 4),
    (1020, 1002, 0, 'Ложь', 'False', 'ЛОЖЬ', 'FALSE', 0, 1),
    (1021, 1002, 0, 'Истина', 'True', 'ИСТ', 'TRUE', 1, 2),
    (1030, 1003, 0, 'Ноль', 'Zero', 'НОЛЬ', 'ZERO', 0, 1),
    (1031, 1003, 0, 'Полная шкала АЦП', 'ADC full scale', 'АЦПМАКС', 'ADCMAX', 4095, 2),
    (1032, 1003, 0, 'Наибольшее значение', 'Largest value', 'МАКС', 'MAX', 65535, 3),
    (1040, 1004, 0, 'Нет ошибки', 'No error', 'НЕТОШ', 'NOERR', 0, 1),
    (1041, 1004, 0, 'Обрыв датчика', 'Sensor break', 'ОБРЫВ', 'BREAK', 1, 2),
    (1042, 1004, 0, 'Нет связи', 'No link', 'НЕТСВ', 'NOLINK', 2, 3),
    (1043, 1004, 0, 'Перегрузка выхода', 'Output overload', 'ПЕРЕГР', 'OVLD', 3, 4);

-- Counting rows for the numbered inputs and outputs.
CREATE TEMP TABLE seq (i INTEGER);
WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 16)
INSERT INTO seq SELECT i FROM c;

-- KV-181S: bit segment 480-4FF, word segments 400-47F and 800-87F.
CREATE TABLE target2 (
    ID INTEGER NOT NULL, ParentID INTEGER NOT NULL, IsGroup INTEGER NOT NULL,
    IsAddress INTEGER NOT NULL, Name_ru TEXT, Name_en TEXT, ShortName_ru TEXT, ShortName_en TEXT,
    Value INTEGER, RO INTEGER, BIT INTEGER, PERM INTEGER, RecNum INTEGER NOT NULL
);
INSERT INTO target2 (ID, ParentID, IsGroup, IsAddress, Name_ru, Name_en, RecNum) VALUES
    (1, 0, 1, 1, 'Входы и выходы', 'Inputs and outputs', 1),
    (2, 1, 1, 1, 'Дискретные входы', 'Digital inputs', 2),
    (3, 1, 1, 1, 'Дискретные выходы', 'Digital outputs', 3),
    (4, 1, 1, 1, 'Аналоговые входы', 'Analog inputs', 4),
    (5, 1, 1, 1, 'Аналоговые выходы', 'Analog outputs', 5),
    (6, 0, 1, 1, 'Система', 'System', 6),
    (7, 6, 1, 1, 'Часы реального времени', 'Real-time clock', 7);
INSERT INTO target2 SELECT 100 + i, 2, 0, 1, 'Дискретный вход ' || i, 'Digital input ' || i,
    'ВХ' || i, 'DI' || i, 1151 + i, 1, 1, 0, i FROM seq WHERE i <= 6 ORDER BY i;
INSERT INTO target2 SELECT 200 + i, 3, 0, 1, 'Дискретный выход ' || i, 'Digital output ' || i,
    'ВЫХ' || i, 'DO' || i, 1215 + i, 0, 1, 0, 100 + i FROM seq WHERE i <= 4 ORDER BY i;
INSERT INTO target2 SELECT 300 + i, 4, 0, 1, 'Аналоговый вход ' || i, 'Analog input ' || i,
    'АВХ' || i, 'AI' || i, 1023 + i, 1, 0, 0, 200 + i FROM seq WHERE i <= 2 ORDER BY i;
INSERT INTO target2 SELECT 400 + i, 5, 0, 1, 'Аналоговый выход ' || i, 'Analog output ' || i,
    'АВЫХ' || i, 'AO' || i, 1087 + i, 0, 0, 0, 300 + i FROM seq WHERE i <= 1 ORDER BY i;
INSERT INTO target2 VALUES
    (500, 6, 0, 1, 'Логическая единица', 'Logical one', 'ЕД', 'ONE', 1279, 1, 1, 1, 400),
    (501, 6, 0, 1, 'Версия системного ПО', 'System software version', 'ВЕРС', 'VER', 2048, 1, 0, 1, 401),
    (502, 6, 0, 1, 'Код ошибки', 'Error code', 'ОШ', 'ERR', 2049, 1, 0, 0, 402),
    (503, 6, 0, 1, 'Период цикла, мс', 'Scan period, ms', 'ЦИКЛ', 'SCAN', 2064, 0, 0, 0, 403),
    (510, 7, 0, 1, 'Секунды', 'Seconds', 'СЕК', 'SEC', 2080, 1, 0, 0, 500),
    (511, 7, 0, 1, 'Минуты', 'Minutes', 'МИН', 'MIN', 2081, 1, 0, 0, 501),
    (512, 7, 0, 1, 'Часы', 'Hours', 'ЧАС', 'HOUR', 2082, 1, 0, 0, 502);
INSERT INTO target2 SELECT ID, ParentID, IsGroup, 0, Name_ru, Name_en, ShortName_ru, ShortName_en,
    Value, NULL, NULL, NULL, RecNum FROM common_constants;

-- KV-182S: bit segments 480-4FF and 580-5FF, word segments 400-47F, 500-57F and 800-87F.
CREATE TABLE target3 (
    ID INTEGER NOT NULL, ParentID INTEGER NOT NULL, IsGroup INTEGER NOT NULL,
    IsAddress INTEGER NOT NULL, Name_ru TEXT, Name_en TEXT, ShortName_ru TEXT, ShortName_en TEXT,
    Value INTEGER, RO INTEGER, BIT INTEGER, PERM INTEGER, RecNum INTEGER NOT NULL
);
INSERT INTO target3 (ID, ParentID, IsGroup, IsAddress, Name_ru, Name_en, RecNum) VALUES
    (1, 0, 1, 1, 'Входы и выходы', 'Inputs and outputs', 1),
    (2, 1, 1, 1, 'Дискретные входы', 'Digital inputs', 2),
    (3, 1, 1, 1, 'Дискретные выходы', 'Digital outputs', 3),
    (4, 1, 1, 1, 'Аналоговые входы', 'Analog inputs', 4),
    (5, 1, 1, 1, 'Аналоговые выходы', 'Analog outputs', 5),
    (6, 0, 1, 1, 'Система', 'System', 6),
    (7, 6, 1, 1, 'Часы реального времени', 'Real-time clock', 7),
    (8, 0, 1, 1, 'Связь', 'Communication', 8);
INSERT INTO target3 SELECT 100 + i, 2, 0, 1, 'Дискретный вход ' || i, 'Digital input ' || i,
    'ВХ' || i, 'DI' || i, 1151 + i, 1, 1, 0, i FROM seq WHERE i <= 8 ORDER BY i;
INSERT INTO target3 SELECT 200 + i, 3, 0, 1, 'Дискретный выход ' || i, 'Digital output ' || i,
    'ВЫХ' || i, 'DO' || i, 1407 + i, 0, 1, 0, 100 + i FROM seq WHERE i <= 8 ORDER BY i;
INSERT INTO target3 SELECT 300 + i, 4, 0, 1, 'Аналоговый вход ' || i, 'Analog input ' || i,
    'АВХ' || i, 'AI' || i, 1023 + i, 1, 0, 0, 200 + i FROM seq WHERE i <= 4 ORDER BY i;
INSERT INTO target3 SELECT 400 + i, 5, 0, 1, 'Аналоговый выход ' || i, 'Analog output ' || i,
    'АВЫХ' || i, 'AO' || i, 1279 + i, 0, 0, 0, 300 + i FROM seq WHERE i <= 2 ORDER BY i;
INSERT INTO target3 VALUES
    (500, 6, 0, 1, 'Логическая единица', 'Logical one', 'ЕД', 'ONE', 1279, 1, 1, 1, 400),
    (501, 6, 0, 1, 'Версия системного ПО', 'System software version', 'ВЕРС', 'VER', 2048, 1, 0, 1, 401),
    (502, 6, 0, 1, 'Код ошибки', 'Error code', 'ОШ', 'ERR', 2049, 1, 0, 0, 402),
    (503, 6, 0, 1, 'Период цикла, мс', 'Scan period, ms', 'ЦИКЛ', 'SCAN', 2064, 0, 0, 0, 403),
    (510, 7, 0, 1, 'Секунды', 'Seconds', 'СЕК', 'SEC', 2080, 1, 0, 0, 500),
    (511, 7, 0, 1, 'Минуты', 'Minutes', 'МИН', 'MIN', 2081, 1, 0, 0, 501),
    (512, 7, 0, 1, 'Часы', 'Hours', 'ЧАС', 'HOUR', 2082, 1, 0, 0, 502),
    (520, 8, 0, 1, 'Адрес в сети', 'Network address', 'АДР', 'ADDR', 1344, 0, 0, 0, 600),
    (521, 8, 0, 1, 'Скорость обмена', 'Baud rate code', 'СКОР', 'BAUD', 1345, 0, 0, 0, 601),
    (522, 8, 0, 1, 'Связь установлена', 'Link up', 'СВЯЗЬ', 'LINK', 1520, 1, 1, 0, 602);
INSERT INTO target3 SELECT ID, ParentID, IsGroup, 0, Name_ru, Name_en, ShortName_ru, ShortName_en,
    Value, NULL, NULL, NULL, RecNum FROM common_constants;

-- KV-182U: the USB model of the KV-182S, with the same memory map and registers.
CREATE TABLE target7 (
    ID INTEGER NOT NULL, ParentID INTEGER NOT NULL, IsGroup INTEGER NOT NULL,
    IsAddress INTEGER NOT NULL, Name_ru TEXT, Name_en TEXT, ShortName_ru TEXT, ShortName_en TEXT,
    Value INTEGER, RO INTEGER, BIT INTEGER, PERM INTEGER, RecNum INTEGER NOT NULL
);
INSERT INTO target7 SELECT * FROM target3 ORDER BY rowid;

-- KV-241: bit segments 400-4FF, 800-87F and 900-97F, word segments 500-5FF, 880-8FF and 980-9FF.
CREATE TABLE target1 (
    ID INTEGER NOT NULL, ParentID INTEGER NOT NULL, IsGroup INTEGER NOT NULL,
    IsAddress INTEGER NOT NULL, Name_ru TEXT, Name_en TEXT, ShortName_ru TEXT, ShortName_en TEXT,
    Value INTEGER, RO INTEGER, BIT INTEGER, PERM INTEGER, RecNum INTEGER NOT NULL
);
INSERT INTO target1 (ID, ParentID, IsGroup, IsAddress, Name_ru, Name_en, RecNum) VALUES
    (1, 0, 1, 1, 'Входы и выходы', 'Inputs and outputs', 1),
    (2, 1, 1, 1, 'Дискретные входы', 'Digital inputs', 2),
    (3, 1, 1, 1, 'Дискретные выходы', 'Digital outputs', 3),
    (4, 1, 1, 1, 'Аналоговые входы', 'Analog inputs', 4),
    (5, 1, 1, 1, 'Аналоговые выходы', 'Analog outputs', 5),
    (6, 0, 1, 1, 'Система', 'System', 6),
    (7, 6, 1, 1, 'Часы реального времени', 'Real-time clock', 7);
INSERT INTO target1 SELECT 100 + i, 2, 0, 1, 'Дискретный вход ' || i, 'Digital input ' || i,
    'ВХ' || i, 'DI' || i, 1023 + i, 1, 1, 0, i FROM seq WHERE i <= 8 ORDER BY i;
INSERT INTO target1 SELECT 200 + i, 3, 0, 1, 'Дискретный выход ' || i, 'Digital output ' || i,
    'ВЫХ' || i, 'DO' || i, 2047 + i, 0, 1, 0, 100 + i FROM seq WHERE i <= 8 ORDER BY i;
INSERT INTO target1 SELECT 300 + i, 4, 0, 1, 'Аналоговый вход ' || i, 'Analog input ' || i,
    'АВХ' || i, 'AI' || i, 1279 + i, 1, 0, 0, 200 + i FROM seq WHERE i <= 4 ORDER BY i;
INSERT INTO target1 SELECT 400 + i, 5, 0, 1, 'Аналоговый выход ' || i, 'Analog output ' || i,
    'АВЫХ' || i, 'AO' || i, 2175 + i, 0, 0, 0, 300 + i FROM seq WHERE i <= 2 ORDER BY i;
INSERT INTO target1 VALUES
    (500, 6, 0, 1, 'Логическая единица', 'Logical one', 'ЕД', 'ONE', 2304, 1, 1, 1, 400),
    (501, 6, 0, 1, 'Первый цикл', 'First scan', 'ПЕРВ', 'FIRST', 2305, 1, 1, 0, 401),
    (502, 6, 0, 1, 'Версия системного ПО', 'System software version', 'ВЕРС', 'VER', 2432, 1, 0, 1, 402),
    (503, 6, 0, 1, 'Код ошибки', 'Error code', 'ОШ', 'ERR', 2433, 1, 0, 0, 403),
    (504, 6, 0, 1, 'Период цикла, мс', 'Scan period, ms', 'ЦИКЛ', 'SCAN', 2448, 0, 0, 0, 404),
    (510, 7, 0, 1, 'Секунды', 'Seconds', 'СЕК', 'SEC', 2464, 1, 0, 0, 500),
    (511, 7, 0, 1, 'Минуты', 'Minutes', 'МИН', 'MIN', 2465, 1, 0, 0, 501),
    (512, 7, 0, 1, 'Часы', 'Hours', 'ЧАС', 'HOUR', 2466, 1, 0, 0, 502);
INSERT INTO target1 SELECT ID, ParentID, IsGroup, 0, Name_ru, Name_en, ShortName_ru, ShortName_en,
    Value, NULL, NULL, NULL, RecNum FROM common_constants;

-- KV-242M: bit segments 400-4FF, 800-8FF and A00-AFF, word segments 500-5FF, 900-9FF, C00-DFF and
-- B00-BFF (its diagrams take their word cells from 001-1FF and 600-7FF).
CREATE TABLE target10 (
    ID INTEGER NOT NULL, ParentID INTEGER NOT NULL, IsGroup INTEGER NOT NULL,
    IsAddress INTEGER NOT NULL, Name_ru TEXT, Name_en TEXT, ShortName_ru TEXT, ShortName_en TEXT,
    Value INTEGER, RO INTEGER, BIT INTEGER, PERM INTEGER, RecNum INTEGER NOT NULL
);
INSERT INTO target10 (ID, ParentID, IsGroup, IsAddress, Name_ru, Name_en, RecNum) VALUES
    (1, 0, 1, 1, 'Входы и выходы', 'Inputs and outputs', 1),
    (2, 1, 1, 1, 'Дискретные входы', 'Digital inputs', 2),
    (3, 1, 1, 1, 'Дискретные выходы', 'Digital outputs', 3),
    (4, 1, 1, 1, 'Аналоговые входы', 'Analog inputs', 4),
    (5, 1, 1, 1, 'Аналоговые выходы', 'Analog outputs', 5),
    (6, 0, 1, 1, 'Система', 'System', 6),
    (7, 6, 1, 1, 'Часы реального времени', 'Real-time clock', 7),
    (8, 0, 1, 1, 'Связь', 'Communication', 8);
INSERT INTO target10 SELECT 100 + i, 2, 0, 1, 'Дискретный вход ' || i, 'Digital input ' || i,
    'ВХ' || i, 'DI' || i, 1023 + i, 1, 1, 0, i FROM seq WHERE i <= 16 ORDER BY i;
INSERT INTO target10 SELECT 200 + i, 3, 0, 1, 'Дискретный выход ' || i, 'Digital output ' || i,
    'ВЫХ' || i, 'DO' || i, 2047 + i, 0, 1, 0, 100 + i FROM seq WHERE i <= 12 ORDER BY i;
INSERT INTO target10 SELECT 300 + i, 4, 0, 1, 'Аналоговый вход ' || i, 'Analog input ' || i,
    'АВХ' || i, 'AI' || i, 1279 + i, 1, 0, 0, 200 + i FROM seq WHERE i <= 8 ORDER BY i;
INSERT INTO target10 SELECT 400 + i, 5, 0, 1, 'Аналоговый выход ' || i, 'Analog output ' || i,
    'АВЫХ' || i, 'AO' || i, 2303 + i, 0, 0, 0, 300 + i FROM seq WHERE i <= 4 ORDER BY i;
INSERT INTO target10 VALUES
    (500, 6, 0, 1, 'Логическая единица', 'Logical one', 'ЕД', 'ONE', 2560, 1, 1, 1, 400),
    (501, 6, 0, 1, 'Первый цикл', 'First scan', 'ПЕРВ', 'FIRST', 2561, 1, 1, 0, 401),
    (502, 6, 0, 1, 'Версия системного ПО', 'System software version', 'ВЕРС', 'VER', 3072, 1, 0, 1, 402),
    (503, 6, 0, 1, 'Заводской номер', 'Serial number', 'НОМЕР', 'SERIAL', 3073, 1, 0, 1, 403),
    (504, 6, 0, 1, 'Код ошибки', 'Error code', 'ОШ', 'ERR', 3074, 1, 0, 0, 404),
    (505, 6, 0, 1, 'Период цикла, мс', 'Scan period, ms', 'ЦИКЛ', 'SCAN', 3088, 0, 0, 0, 405),
    (510, 7, 0, 1, 'Секунды', 'Seconds', 'СЕК', 'SEC', 2816, 1, 0, 0, 500),
    (511, 7, 0, 1, 'Минуты', 'Minutes', 'МИН', 'MIN', 2817, 1, 0, 0, 501),
    (512, 7, 0, 1, 'Часы', 'Hours', 'ЧАС', 'HOUR', 2818, 1, 0, 0, 502),
    (513, 7, 0, 1, 'Установка часов', 'Clock setting', 'УСТЧ', 'SETCLK', 2832, 0, 0, 0, 503),
    (520, 8, 0, 1, 'Адрес в сети', 'Network address', 'АДР', 'ADDR', 3328, 0, 0, 0, 600),
    (521, 8, 0, 1, 'Скорость обмена', 'Baud rate code', 'СКОР', 'BAUD', 3329, 0, 0, 0, 601),
    (522, 8, 0, 1, 'Связь установлена', 'Link up', 'СВЯЗЬ', 'LINK', 2576, 1, 1, 0, 602);
INSERT INTO target10 SELECT ID, ParentID, IsGroup, 0, Name_ru, Name_en, ShortName_ru, ShortName_en,
    Value, NULL, NULL, NULL, RecNum FROM common_constants;

-- Simulator: one word segment 001-FFF and no bit cells, so every register is numeric.
CREATE TABLE target17 (
    ID INTEGER NOT NULL, ParentID INTEGER NOT NULL, IsGroup INTEGER NOT NULL,
    IsAddress INTEGER NOT NULL, Name_ru TEXT, Name_en TEXT, ShortName_ru TEXT, ShortName_en TEXT,
    Value INTEGER, RO INTEGER, BIT INTEGER, PERM INTEGER, RecNum INTEGER NOT NULL
);
INSERT INTO target17 (ID, ParentID, IsGroup, IsAddress, Name_ru, Name_en, RecNum) VALUES
    (1, 0, 1, 1, 'Имитация', 'Simulation', 1),
    (2, 1, 1, 1, 'Входы', 'Inputs', 2),
    (3, 1, 1, 1, 'Выходы', 'Outputs', 3),
    (4, 0, 1, 1, 'Система', 'System', 4);
INSERT INTO target17 SELECT 100 + i, 2, 0, 1, 'Вход ' || i, 'Input ' || i,
    'ВХ' || i, 'IN' || i, 2047 + i, 1, 0, 0, i FROM seq WHERE i <= 8 ORDER BY i;
INSERT INTO target17 SELECT 200 + i, 3, 0, 1, 'Выход ' || i, 'Output ' || i,
    'ВЫХ' || i, 'OUT' || i, 2175 + i, 0, 0, 0, 100 + i FROM seq WHERE i <= 8 ORDER BY i;
INSERT INTO target17 VALUES
    (500, 4, 0, 1, 'Логическая единица', 'Logical one', 'ЕД', 'ONE', 4095, 1, 0, 1, 400),
    (501, 4, 0, 1, 'Номер шага', 'Step number', 'ШАГ', 'STEP', 3840, 1, 0, 0, 401);
INSERT INTO target17 SELECT ID, ParentID, IsGroup, 0, Name_ru, Name_en, ShortName_ru, ShortName_en,
    Value, NULL, NULL, NULL, RecNum FROM common_constants;

COMMIT;
