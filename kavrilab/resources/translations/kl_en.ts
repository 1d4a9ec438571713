<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>CommandLineChoice</name>
    <message>
        <source>Файл «%1» не может быть открыт: его имя не является допустимым текстом UTF-8, а программа использует имена файлов только в том виде, в каком они даны, и не может сохранить это имя без изменений.</source>
        <translation>The file &quot;%1&quot; cannot be opened: its name is not valid UTF-8 text, and the program uses file names only as they are given and cannot keep this one unchanged.</translation>
    </message>
    <message>
        <source>%1: путь пуст и не называет никакого файла</source>
        <translation>%1: the path is empty and names no file</translation>
    </message>
    <message>
        <source>%1: путь «%2» не является допустимым текстом UTF-8; программа использует имена файлов только в том виде, в каком они даны, и не может сохранить это имя без изменений</source>
        <translation>%1: the path &quot;%2&quot; is not valid UTF-8 text; the program uses file names only as they are given and cannot keep this one unchanged</translation>
    </message>
    <message>
        <source>Файл «%1» не может быть открыт: путь дан относительно рабочей папки «%2», имя которой не является допустимым текстом UTF-8, а программа использует имена файлов только в том виде, в каком они даны, и не может сохранить это имя без изменений.</source>
        <translation>The file &quot;%1&quot; cannot be opened: the path is relative to the working folder &quot;%2&quot;, whose name is not valid UTF-8 text, and the program uses file names only as they are given and cannot keep this one unchanged.</translation>
    </message>
    <message>
        <source>%1: путь «%2» дан относительно рабочей папки «%3», имя которой не является допустимым текстом UTF-8; программа использует имена файлов только в том виде, в каком они даны, и не может сохранить это имя без изменений</source>
        <translation>%1: the path &quot;%2&quot; is relative to the working folder &quot;%3&quot;, whose name is not valid UTF-8 text; the program uses file names only as they are given and cannot keep this one unchanged</translation>
    </message>
</context>
<context>
    <name>CompositePathWidget</name>
    <message>
        <source>&lt;b&gt;&amp;gt;&lt;/b&gt;</source>
        <translation>&lt;b&gt;&amp;gt;&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Домой</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
</context>
<context>
    <name>ConstSelectingDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Фильтр</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Выбор константы</source>
        <translation>Select Constant</translation>
    </message>
    <message>
        <source>Выбор регистра</source>
        <translation>Select Register</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>чтение</source>
        <translation>read</translation>
    </message>
    <message>
        <source>запись</source>
        <translation>write</translation>
    </message>
    <message>
        <source>логический</source>
        <translation>boolean</translation>
    </message>
    <message>
        <source>числовой</source>
        <translation>numeric</translation>
    </message>
    <message>
        <source>фиксированное значение</source>
        <translation>fixed value</translation>
    </message>
    <message>
        <source>Неизвестно</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>Device</name>
    <message>
        <source>Контроллер не отвечает.</source>
        <translation>The controller does not answer.</translation>
    </message>
    <message>
        <source>Контроллер перестал отвечать или ответил неверно.</source>
        <translation>The controller stopped answering or answered wrongly.</translation>
    </message>
    <message>
        <source>Контроллер занят.</source>
        <translation>The controller is busy.</translation>
    </message>
    <message>
        <source>Не удалось установить связь с контроллером.</source>
        <translation>No connection with the controller could be made.</translation>
    </message>
    <message>
        <source>Не удалось получить список устройств.</source>
        <translation>The list of devices could not be read.</translation>
    </message>
    <message>
        <source>Файл поврежден или не может быть прочитан.</source>
        <translation>The file is damaged or cannot be read.</translation>
    </message>
    <message>
        <source>Недостаточно оперативной памяти.</source>
        <translation>Not enough memory.</translation>
    </message>
    <message>
        <source>Диаграмма не помещается в память контроллера.</source>
        <translation>The diagram does not fit the controller&apos;s memory.</translation>
    </message>
    <message>
        <source>Недостаточно оперативной памяти (RAM) контроллера.</source>
        <translation>Not enough controller memory (RAM).</translation>
    </message>
    <message>
        <source>Контроллер отключен, или вместо него подключен другой.</source>
        <translation>The controller is disconnected, or another one is connected in its place.</translation>
    </message>
</context>
<context>
    <name>DeviceConnectionDialog</name>
    <message>
        <source>Подключение устройства</source>
        <translation>Device Connection</translation>
    </message>
    <message>
        <source>Доступные устройства</source>
        <translation>Available Devices</translation>
    </message>
</context>
<context>
    <name>DeviceInfoDialog</name>
    <message>
        <source>Информация об устройстве</source>
        <translation>Device Information</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>DialogCommentLabel</name>
    <message>
        <source>Свойства надписи</source>
        <translation>Comment Properties</translation>
    </message>
    <message>
        <source>Текст</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Выравнивание по горизонтали:</source>
        <translation>Horizontal alignment:</translation>
    </message>
    <message>
        <source>По левому краю</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>По центру</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>По правому краю</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Выравнивание по вертикали:</source>
        <translation>Vertical alignment:</translation>
    </message>
    <message>
        <source>По верхнему краю</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>По нижнему краю</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>Цвет текста:</source>
        <translation>Text color:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Шрифт</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Шрифт:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>Размер шрифта:</source>
        <translation>Font size:</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Рамка</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Цвет линии:</source>
        <translation>Line color:</translation>
    </message>
    <message>
        <source>Цвет фона:</source>
        <translation>Background color:</translation>
    </message>
    <message>
        <source>Цвет текста</source>
        <translation>Text color</translation>
    </message>
    <message>
        <source>Цвет рамки</source>
        <translation>Frame color</translation>
    </message>
    <message>
        <source>Цвет фона</source>
        <translation>Background color</translation>
    </message>
</context>
<context>
    <name>DialogCompositePins</name>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Изменить</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Вверх</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Вниз</source>
        <translation>Down</translation>
    </message>
</context>
<context>
    <name>DialogDeviceType</name>
    <message>
        <source>Создать файл</source>
        <translation>New File</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Запомнить выбор при старте</source>
        <translation>Remember my choice at startup</translation>
    </message>
</context>
<context>
    <name>DialogDiagramProperties</name>
    <message>
        <source>Свойства диаграммы</source>
        <translation>Diagram Properties</translation>
    </message>
    <message>
        <source>Тип устройства:</source>
        <translation>Device type:</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Количество блоков:</source>
        <translation>Number of blocks:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
</context>
<context>
    <name>DialogDifferentComposites</name>
    <message>
        <source>Конфликт блоков</source>
        <translation>Block Conflict</translation>
    </message>
    <message>
        <source>Блоки с одинаковым именем, но разным содержимым.</source>
        <translation>Blocks with the same name but different contents.</translation>
    </message>
    <message>
        <source>Показать отличия</source>
        <translation>Show differences</translation>
    </message>
</context>
<context>
    <name>DialogFind</name>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Чт&amp;о:</source>
        <translation>Find &amp;what:</translation>
    </message>
    <message>
        <source>С у&amp;четом регистра</source>
        <translation>Match &amp;case</translation>
    </message>
    <message>
        <source>Искать на&amp;зад</source>
        <translation>Search &amp;backward</translation>
    </message>
    <message>
        <source>&amp;Найти</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>DialogLicenseAgreement</name>
    <message>
        <source>Пользовательское соглашение</source>
        <translation>User Agreement</translation>
    </message>
    <message>
        <source>Нажмите кнопку Принять, чтобы согласиться с пользовательским соглашением и продолжить.</source>
        <translation>Click Accept to agree to the user agreement and continue.</translation>
    </message>
    <message>
        <source>Принять</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Отклонить</source>
        <translation>Decline</translation>
    </message>
    <message>
        <source>Не удалось показать пользовательское соглашение.</source>
        <translation>The user agreement cannot be shown.</translation>
    </message>
</context>
<context>
    <name>DialogNewVersionAvailable</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Проверять обновления:</source>
        <translation>Check for updates:</translation>
    </message>
    <message>
        <source>&lt;p&gt;Вышла новая версия: %1&lt;p&gt;Для загрузки перейдите по ссылке &lt;a href=&apos;%2&apos;&gt;%2&lt;/a&gt;</source>
        <translation>&lt;p&gt;A new version is available: %1&lt;p&gt;To download it, follow the link &lt;a href=&apos;%2&apos;&gt;%2&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>DialogSceneSize</name>
    <message>
        <source>Размер рабочей области</source>
        <translation>Sheet Size</translation>
    </message>
    <message>
        <source>Ширина:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Высота:</source>
        <translation>Height:</translation>
    </message>
</context>
<context>
    <name>DialogSerialPort</name>
    <message>
        <source>В системе не найдено ни одного последовательного порта (COM-порта).</source>
        <translation>The system could not find any serial port.</translation>
    </message>
    <message>
        <source>Порт:</source>
        <translation>Port:</translation>
    </message>
</context>
<context>
    <name>DialogStartupLanguage</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
</context>
<context>
    <name>EditorDialogs</name>
    <message>
        <source>VazirLab</source>
        <translation>VazirLab</translation>
    </message>
    <message>
        <source>Во вставляемом фрагменте обнаружены названия сетей,
совпадающие с названиями сетей на диаграмме.
Переименовать сети вставляемого фрагмента?</source>
        <translation>The pasted fragment contains net names
that match net names in the diagram.
Rename the nets of the pasted fragment?</translation>
    </message>
</context>
<context>
    <name>ElementBox</name>
    <message>
        <source>Логические операции</source>
        <translation>Logical Operations</translation>
    </message>
    <message>
        <source>Побитовые логические операции</source>
        <translation>Bitwise Logical Operations</translation>
    </message>
    <message>
        <source>Операции сравнения</source>
        <translation>Comparison Operations</translation>
    </message>
    <message>
        <source>Арифметические операции</source>
        <translation>Arithmetic Operations</translation>
    </message>
    <message>
        <source>Триггеры</source>
        <translation>Flip-Flops</translation>
    </message>
    <message>
        <source>Таймеры и генераторы</source>
        <translation>Timers and Generators</translation>
    </message>
    <message>
        <source>Счетчики и детекторы</source>
        <translation>Counters and Detectors</translation>
    </message>
    <message>
        <source>Конвертеры</source>
        <translation>Converters</translation>
    </message>
    <message>
        <source>Коммутаторы</source>
        <translation>Multiplexers</translation>
    </message>
    <message>
        <source>Элементы оформления</source>
        <translation>Annotations</translation>
    </message>
    <message>
        <source>Надпись</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Составные блоки</source>
        <translation>Composite Blocks</translation>
    </message>
    <message>
        <source>Составной блок</source>
        <translation>Composite Block</translation>
    </message>
    <message>
        <source>Последние</source>
        <translation>Recent</translation>
    </message>
    <message>
        <source>Избранные</source>
        <translation>Favorites</translation>
    </message>
    <message>
        <source>Константы, входы и выходы</source>
        <translation>Constants, Inputs and Outputs</translation>
    </message>
    <message>
        <source>Константы и регистры</source>
        <translation>Constants and Registers</translation>
    </message>
    <message>
        <source>Регистр записи</source>
        <translation>Write Register</translation>
    </message>
    <message>
        <source>Внешний выход составного блока</source>
        <translation>Composite Block External Output</translation>
    </message>
    <message>
        <source>Установка значения / константа</source>
        <translation>Constant Value</translation>
    </message>
    <message>
        <source>Регистр чтения</source>
        <translation>Read Register</translation>
    </message>
    <message>
        <source>Внешний вход составного блока</source>
        <translation>Composite Block External Input</translation>
    </message>
    <message>
        <source>Развернуть всё</source>
        <translation>Expand All</translation>
    </message>
    <message>
        <source>Свернуть всё</source>
        <translation>Collapse All</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Remove</translation>
    </message>
</context>
<context>
    <name>ElementTypeInfo</name>
    <message>
        <source>Логическое умножение: устанавливает на выходе 0, если хотя бы на одном входе 0</source>
        <translation>Logical AND: outputs 1 when both inputs are non-zero, otherwise 0</translation>
    </message>
    <message>
        <source>Логическое И (X &amp;&amp; Y)</source>
        <translation>Logical AND (X &amp;&amp; Y)</translation>
    </message>
    <message>
        <source>Логич. И (X &amp;&amp; Y)</source>
        <translation>Logical AND (X &amp;&amp; Y)</translation>
    </message>
    <message>
        <source>Значение X</source>
        <translation>Value X</translation>
    </message>
    <message>
        <source>Значение Y</source>
        <translation>Value Y</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Логическое сложение: устанавливает на выходе 0, если на обоих входах 0</source>
        <translation>Logical OR: outputs 0 when both inputs are 0, otherwise 1</translation>
    </message>
    <message>
        <source>Логическое ИЛИ (X || Y)</source>
        <translation>Logical OR (X || Y)</translation>
    </message>
    <message>
        <source>Логич. ИЛИ (X || Y)</source>
        <translation>Logical OR (X || Y)</translation>
    </message>
    <message>
        <source>Операция сравнения: при X &gt;= Y результат равен 1, иначе 0</source>
        <translation>Comparison: outputs 1 when X &gt;= Y, otherwise 0</translation>
    </message>
    <message>
        <source>Не меньше (X &gt;= Y)</source>
        <translation>Greater/Equal (X&gt;=Y)</translation>
    </message>
    <message>
        <source>Арифметическое целочисленное деление</source>
        <translation>Integer division: outputs the quotient of the Dividend divided by the Divisor</translation>
    </message>
    <message>
        <source>Деление (X / Y)</source>
        <translation>Division (X / Y)</translation>
    </message>
    <message>
        <source>Делимое</source>
        <translation>Dividend</translation>
    </message>
    <message>
        <source>Делитель</source>
        <translation>Divisor</translation>
    </message>
    <message>
        <source>Частное</source>
        <translation>Quotient</translation>
    </message>
    <message>
        <source>Арифметическое умножение</source>
        <translation>Multiplication: outputs the product of X and Y</translation>
    </message>
    <message>
        <source>Умножение (X * Y)</source>
        <translation>Multiplication (X * Y)</translation>
    </message>
    <message>
        <source>Множитель X</source>
        <translation>Factor X</translation>
    </message>
    <message>
        <source>Множитель Y</source>
        <translation>Factor Y</translation>
    </message>
    <message>
        <source>Произведение</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Логическое исключающее ИЛИ: устанавливает на выходе 0, если: X = 0 и Y = 0, либо X &gt; 0 и Y &gt; 0</source>
        <translation>Logical exclusive OR: outputs 1 when exactly one of X and Y is non-zero, otherwise 0</translation>
    </message>
    <message>
        <source>Исключающее ИЛИ (XOR)</source>
        <translation>Exclusive OR (XOR)</translation>
    </message>
    <message>
        <source>Исключ.ИЛИ (XOR)</source>
        <translation>Exclusive OR (XOR)</translation>
    </message>
    <message>
        <source>Арифметический остаток от деления</source>
        <translation>Remainder: outputs the remainder of the Dividend divided by the Divisor</translation>
    </message>
    <message>
        <source>Остаток от деления (MOD)</source>
        <translation>Remainder (MOD)</translation>
    </message>
    <message>
        <source>Ост. от делен. (MOD)</source>
        <translation>Remainder (MOD)</translation>
    </message>
    <message>
        <source>Остаток</source>
        <translation>Remainder</translation>
    </message>
    <message>
        <source>Арифметическое сложение</source>
        <translation>Addition: outputs the sum of X and Y</translation>
    </message>
    <message>
        <source>Сложение (X + Y)</source>
        <translation>Addition (X + Y)</translation>
    </message>
    <message>
        <source>Слагаемое X</source>
        <translation>Addend X</translation>
    </message>
    <message>
        <source>Слагаемое Y</source>
        <translation>Addend Y</translation>
    </message>
    <message>
        <source>Сумма</source>
        <translation>Sum</translation>
    </message>
    <message>
        <source>Арифметическое вычитание</source>
        <translation>Subtraction: outputs the Minuend minus the Subtrahend</translation>
    </message>
    <message>
        <source>Вычитание (X - Y)</source>
        <translation>Subtraction (X - Y)</translation>
    </message>
    <message>
        <source>Уменьшаемое</source>
        <translation>Minuend</translation>
    </message>
    <message>
        <source>Вычитаемое</source>
        <translation>Subtrahend</translation>
    </message>
    <message>
        <source>Разность</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Операция сравнения: при X &gt; Y результат равен 1, иначе 0</source>
        <translation>Comparison: outputs 1 when X &gt; Y, otherwise 0</translation>
    </message>
    <message>
        <source>Больше (X &gt; Y)</source>
        <translation>Greater Than (X &gt; Y)</translation>
    </message>
    <message>
        <source>Операция сравнения: при X =&lt; Y результат равен 1, иначе 0</source>
        <translation>Comparison: outputs 1 when X &lt;= Y, otherwise 0</translation>
    </message>
    <message>
        <source>Не больше (X =&lt; Y)</source>
        <translation>Less/Equal (X&lt;=Y)</translation>
    </message>
    <message>
        <source>Операция сравнения: при X &lt; Y результат равен 1, иначе 0</source>
        <translation>Comparison: outputs 1 when X &lt; Y, otherwise 0</translation>
    </message>
    <message>
        <source>Меньше (X &lt; Y)</source>
        <translation>Less Than (X &lt; Y)</translation>
    </message>
    <message>
        <source>Операция сравнения: при X = Y результат равен 1, иначе 0</source>
        <translation>Comparison: outputs 1 when X = Y, otherwise 0</translation>
    </message>
    <message>
        <source>Равенство (X == Y)</source>
        <translation>Equal (X == Y)</translation>
    </message>
    <message>
        <source>Логическая инверсия: устанавливает Результат = 0 если Значение &gt; 0, и Результат = 1 если Значение = 0 </source>
        <translation>Logical NOT: outputs 1 when the Value is 0, otherwise 0</translation>
    </message>
    <message>
        <source>Логическое НЕ (NOT X)</source>
        <translation>Logical NOT (NOT X)</translation>
    </message>
    <message>
        <source>Логич. НЕ (NOT X)</source>
        <translation>Logical NOT (NOT X)</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Поразрядное двоичное логическое умножение</source>
        <translation>Bitwise AND: outputs X AND Y bit by bit</translation>
    </message>
    <message>
        <source>Побитовое И (X &amp; Y)</source>
        <translation>Bitwise AND (X &amp; Y)</translation>
    </message>
    <message>
        <source>Поразрядное двоичное логическое сложение</source>
        <translation>Bitwise OR: outputs X OR Y bit by bit</translation>
    </message>
    <message>
        <source>Побитовое ИЛИ (X | Y)</source>
        <translation>Bitwise OR (X | Y)</translation>
    </message>
    <message>
        <source>Побитовое ИЛИ (X|Y)</source>
        <translation>Bitwise OR (X|Y)</translation>
    </message>
    <message>
        <source>Поразрядное двоичное логическое исключающее ИЛИ</source>
        <translation>Bitwise exclusive OR: outputs X XOR Y bit by bit</translation>
    </message>
    <message>
        <source>Побитовое исключающее ИЛИ (X ^ Y)</source>
        <translation>Bitwise XOR (X ^ Y)</translation>
    </message>
    <message>
        <source>Побитовое исключ.ИЛИ (X ^ Y)</source>
        <translation>Bitwise XOR (X ^ Y)</translation>
    </message>
    <message>
        <source>Поразрядная двоичная логическая инверсия</source>
        <translation>Bitwise NOT: outputs the Value with every bit inverted</translation>
    </message>
    <message>
        <source>Побитовое НЕ (~X)</source>
        <translation>Bitwise NOT (~X)</translation>
    </message>
    <message>
        <source>Поразрядный двоичный сдвиг влево без переноса</source>
        <translation>Shift left: outputs the Value shifted left by the given number of bits; bits shifted out are lost</translation>
    </message>
    <message>
        <source>Сдвиг влево (&lt;&lt;)</source>
        <translation>Shift Left (&lt;&lt;)</translation>
    </message>
    <message>
        <source>Сдвиг, бит</source>
        <translation>Shift, bits</translation>
    </message>
    <message>
        <source>Поразрядный двоичный сдвиг вправо без переноса</source>
        <translation>Shift right: outputs the Value shifted right by the given number of bits; bits shifted out are lost</translation>
    </message>
    <message>
        <source>Сдвиг вправо (&gt;&gt;)</source>
        <translation>Shift Right (&gt;&gt;)</translation>
    </message>
    <message>
        <source>Триггер SET/RESET с приоритетом входа SET</source>
        <translation>Set/reset flip-flop: S sets the output and R resets it; S wins when both are active</translation>
    </message>
    <message>
        <source>Триггер SR (TSR)</source>
        <translation>SR Flip-Flop (TSR)</translation>
    </message>
    <message>
        <source>Вход S</source>
        <translation>Input S</translation>
    </message>
    <message>
        <source>Вход R</source>
        <translation>Input R</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Триггер SET/RESET с приоритетом входа RESET</source>
        <translation>Reset/set flip-flop: S sets the output and R resets it; R wins when both are active</translation>
    </message>
    <message>
        <source>Триггер RS (TRS)</source>
        <translation>RS Flip-Flop (TRS)</translation>
    </message>
    <message>
        <source>D-триггер: копирует значение входа D на выход при E &gt; 0</source>
        <translation>D flip-flop: passes input D to the output while E &gt; 0</translation>
    </message>
    <message>
        <source>Триггер D (TD)</source>
        <translation>D Flip-Flop (TD)</translation>
    </message>
    <message>
        <source>Вход D</source>
        <translation>Input D</translation>
    </message>
    <message>
        <source>Вход E</source>
        <translation>Input E</translation>
    </message>
    <message>
        <source>Синхронный T-триггер: при Т &gt; 0 выход переключается между Т и 0 по каждому переднему фронту на входе С</source>
        <translation>Synchronous T flip-flop: while T &gt; 0, the output toggles between T and 0 on each rising edge at input C</translation>
    </message>
    <message>
        <source>Триггер Т (TT)</source>
        <translation>T Flip-Flop (TT)</translation>
    </message>
    <message>
        <source>Вход Т</source>
        <translation>Input T</translation>
    </message>
    <message>
        <source>Вход C</source>
        <translation>Input C</translation>
    </message>
    <message>
        <source>Задержка включения: при удержании значения на Входе &gt; 0 в течение времени Задержка, копирует значение Входа на Выход</source>
        <translation>On-delay timer: once the Input has stayed above 0 for the Delay time, the Output follows the Input</translation>
    </message>
    <message>
        <source>Задержка включения (DLN)</source>
        <translation>On-Delay Timer (DLN)</translation>
    </message>
    <message>
        <source>Задержка вкл.(DLN)</source>
        <translation>On-Delay (DLN)</translation>
    </message>
    <message>
        <source>Вход</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Задержка, мс</source>
        <translation>Delay, ms</translation>
    </message>
    <message>
        <source>Задержка выключения: при удержании значения на Входе = 0 в течение времени Задержка, устанавливает на Выходе значение 0</source>
        <translation>Off-delay timer: once the Input has stayed at 0 for the Delay time, the Output becomes 0</translation>
    </message>
    <message>
        <source>Задержка выключения (DLF)</source>
        <translation>Off-Delay Timer (DLF)</translation>
    </message>
    <message>
        <source>Задержка выкл.(DLF)</source>
        <translation>Off-Delay (DLF)</translation>
    </message>
    <message>
        <source>Счетчик импульсов: по переднему фронту на входе &apos;Инкремент&apos;, выход Результат = Результат + 1; по переднему фронту на входе &apos;Декремент&apos;, выход Результат = Результат - 1</source>
        <translation>Pulse counter: each rising edge at &apos;Count Up&apos; adds 1 to the Result, each rising edge at &apos;Count Down&apos; subtracts 1</translation>
    </message>
    <message>
        <source>Счетчик (COUNT)</source>
        <translation>Counter (COUNT)</translation>
    </message>
    <message>
        <source>Инкремент</source>
        <translation>Count Up</translation>
    </message>
    <message>
        <source>Декремент</source>
        <translation>Count Down</translation>
    </message>
    <message>
        <source>Сброс</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Детектор переднего фронта: по переднему фронту на входе дает единичный импульс на выходе</source>
        <translation>Rising edge detector: outputs a single pulse on each rising edge of the Input</translation>
    </message>
    <message>
        <source>Детектор переднего фронта (RED)</source>
        <translation>Rising Edge Detector (RED)</translation>
    </message>
    <message>
        <source>Детектор передн. фронта (RED)</source>
        <translation>Rising Edge Detector (RED)</translation>
    </message>
    <message>
        <source>Генератор ШИМ: при значении на входе Старт &gt; 0, генерирует импульсы заданного периода и скважности</source>
        <translation>PWM generator: while Start &gt; 0, outputs pulses of the given period and pulse width</translation>
    </message>
    <message>
        <source>Генератор ШИМ (PWM)</source>
        <translation>PWM Generator (PWM)</translation>
    </message>
    <message>
        <source>Период, мс</source>
        <translation>Period, ms</translation>
    </message>
    <message>
        <source>Заполнение, мс</source>
        <translation>Pulse width, ms</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Генератор псевдослучайных чисел: выдает на Выходе псевдослучайное число расчитанное на основе значения на Входе</source>
        <translation>Pseudo-random number generator: outputs a pseudo-random number computed from the Input</translation>
    </message>
    <message>
        <source>Генератор ПСЧ (RND)</source>
        <translation>Random Number Generator (RND)</translation>
    </message>
    <message>
        <source>Генерат.ПСЧ (RND)</source>
        <translation>Random Gen. (RND)</translation>
    </message>
    <message>
        <source>Конвертер 8-и разрядный (bits-to-Byte): выдает на выход число, поразрядное двоичное представление которого задано входами</source>
        <translation>Bits to byte (bits-to-Byte): outputs the number whose bits 0 to 7 are the inputs</translation>
    </message>
    <message>
        <source>Конвертер 8-в-1 (b2B)</source>
        <translation>Bits to Byte (b2B)</translation>
    </message>
    <message>
        <source>Конв-тер 8:1 (b2B)</source>
        <translation>Bits to Byte (b2B)</translation>
    </message>
    <message>
        <source>Бит 0</source>
        <translation>Bit 0</translation>
    </message>
    <message>
        <source>Бит 1</source>
        <translation>Bit 1</translation>
    </message>
    <message>
        <source>Бит 2</source>
        <translation>Bit 2</translation>
    </message>
    <message>
        <source>Бит 3</source>
        <translation>Bit 3</translation>
    </message>
    <message>
        <source>Бит 4</source>
        <translation>Bit 4</translation>
    </message>
    <message>
        <source>Бит 5</source>
        <translation>Bit 5</translation>
    </message>
    <message>
        <source>Бит 6</source>
        <translation>Bit 6</translation>
    </message>
    <message>
        <source>Бит 7</source>
        <translation>Bit 7</translation>
    </message>
    <message>
        <source>Обратный 8-и разрядный конвертер (Byte-to-bits): выдает на выходы поразрядное двоичное представление числа заданного входом</source>
        <translation>Byte to bits (Byte-to-bits): outputs bits 0 to 7 of the Input</translation>
    </message>
    <message>
        <source>Конвертер 1-в-8 (B2b)</source>
        <translation>Byte to Bits (B2b)</translation>
    </message>
    <message>
        <source>Конв-тер 1:8 (B2b)</source>
        <translation>Byte to Bits (B2b)</translation>
    </message>
    <message>
        <source>Конвертер 16-и разрядный (bits-to-Word): выдает на выход число, поразрядное двоичное представление которого задано входами</source>
        <translation>Bits to word (bits-to-Word): outputs the number whose bits 0 to 15 are the inputs</translation>
    </message>
    <message>
        <source>Конвертер 16-в-1 (b2W)</source>
        <translation>Bits to Word (b2W)</translation>
    </message>
    <message>
        <source>Конв-тер 16:1 (b2W)</source>
        <translation>Bits to Word (b2W)</translation>
    </message>
    <message>
        <source>Бит 8</source>
        <translation>Bit 8</translation>
    </message>
    <message>
        <source>Бит 9</source>
        <translation>Bit 9</translation>
    </message>
    <message>
        <source>Бит 10</source>
        <translation>Bit 10</translation>
    </message>
    <message>
        <source>Бит 11</source>
        <translation>Bit 11</translation>
    </message>
    <message>
        <source>Бит 12</source>
        <translation>Bit 12</translation>
    </message>
    <message>
        <source>Бит 13</source>
        <translation>Bit 13</translation>
    </message>
    <message>
        <source>Бит 14</source>
        <translation>Bit 14</translation>
    </message>
    <message>
        <source>Бит 15</source>
        <translation>Bit 15</translation>
    </message>
    <message>
        <source>Обратный 16-и разрядный конвертер (Word-to-bits): выдает на выходы поразрядное двоичное представление числа заданного входом</source>
        <translation>Word to bits (Word-to-bits): outputs bits 0 to 15 of the Input</translation>
    </message>
    <message>
        <source>Конвертер 1-в-16 (W2b)</source>
        <translation>Word to Bits (W2b)</translation>
    </message>
    <message>
        <source>Конв-тер 1:16 (W2b)</source>
        <translation>Word to Bits (W2b)</translation>
    </message>
    <message>
        <source>Коммутатор 2-в-1: копирует значение заданного индексом входа на выход</source>
        <translation>2-to-1 multiplexer: outputs the value of the input selected by the Index</translation>
    </message>
    <message>
        <source>Коммутатор 2-в-1 (COM21)</source>
        <translation>Multiplexer 2-to-1 (COM21)</translation>
    </message>
    <message>
        <source>Комм.2:1 (COM21)</source>
        <translation>Mux 2:1 (COM21)</translation>
    </message>
    <message>
        <source>Вход 0</source>
        <translation>Input 0</translation>
    </message>
    <message>
        <source>Вход 1</source>
        <translation>Input 1</translation>
    </message>
    <message>
        <source>Индекс</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Коммутатор 1-в-2: копирует значение входа в заданный индексом выход, в другой выход копирует 0</source>
        <translation>1-to-2 demultiplexer: passes the Input to the output selected by the Index and outputs 0 on the other</translation>
    </message>
    <message>
        <source>Коммутатор 1-в-2 (COM12)</source>
        <translation>Demultiplexer 1-to-2 (COM12)</translation>
    </message>
    <message>
        <source>Комм.1:2 (COM12)</source>
        <translation>Demux 1:2 (COM12)</translation>
    </message>
    <message>
        <source>Выход 0</source>
        <translation>Output 0</translation>
    </message>
    <message>
        <source>Выход 1</source>
        <translation>Output 1</translation>
    </message>
    <message>
        <source>Коммутатор 8-в-1: копирует значение заданного индексом входа на выход</source>
        <translation>8-to-1 multiplexer: outputs the value of the input selected by the Index</translation>
    </message>
    <message>
        <source>Коммутатор 8-в-1 (COM81)</source>
        <translation>Multiplexer 8-to-1 (COM81)</translation>
    </message>
    <message>
        <source>Комм.8:1 (COM81)</source>
        <translation>Mux 8:1 (COM81)</translation>
    </message>
    <message>
        <source>Вход 2</source>
        <translation>Input 2</translation>
    </message>
    <message>
        <source>Вход 3</source>
        <translation>Input 3</translation>
    </message>
    <message>
        <source>Вход 4</source>
        <translation>Input 4</translation>
    </message>
    <message>
        <source>Вход 5</source>
        <translation>Input 5</translation>
    </message>
    <message>
        <source>Вход 6</source>
        <translation>Input 6</translation>
    </message>
    <message>
        <source>Вход 7</source>
        <translation>Input 7</translation>
    </message>
    <message>
        <source>Коммутатор 1-в-8: копирует значение входа в заданный индексом выход, в остальные выходы копирует нули</source>
        <translation>1-to-8 demultiplexer: passes the Input to the output selected by the Index and outputs 0 on all others</translation>
    </message>
    <message>
        <source>Коммутатор 1-в-8 (COM18)</source>
        <translation>Demultiplexer 1-to-8 (COM18)</translation>
    </message>
    <message>
        <source>Комм.1:8 (COM18)</source>
        <translation>Demux 1:8 (COM18)</translation>
    </message>
    <message>
        <source>Выход 2</source>
        <translation>Output 2</translation>
    </message>
    <message>
        <source>Выход 3</source>
        <translation>Output 3</translation>
    </message>
    <message>
        <source>Выход 4</source>
        <translation>Output 4</translation>
    </message>
    <message>
        <source>Выход 5</source>
        <translation>Output 5</translation>
    </message>
    <message>
        <source>Выход 6</source>
        <translation>Output 6</translation>
    </message>
    <message>
        <source>Выход 7</source>
        <translation>Output 7</translation>
    </message>
    <message>
        <source>Коммутатор 16-в-1: копирует значение заданного индексом входа на выход</source>
        <translation>16-to-1 multiplexer: outputs the value of the input selected by the Index</translation>
    </message>
    <message>
        <source>Коммутатор 16-в-1 (COM161)</source>
        <translation>Multiplexer 16-to-1 (COM161)</translation>
    </message>
    <message>
        <source>Комм.16:1 (COM161)</source>
        <translation>Mux 16:1 (COM161)</translation>
    </message>
    <message>
        <source>Вход 8</source>
        <translation>Input 8</translation>
    </message>
    <message>
        <source>Вход 9</source>
        <translation>Input 9</translation>
    </message>
    <message>
        <source>Вход 10</source>
        <translation>Input 10</translation>
    </message>
    <message>
        <source>Вход 11</source>
        <translation>Input 11</translation>
    </message>
    <message>
        <source>Вход 12</source>
        <translation>Input 12</translation>
    </message>
    <message>
        <source>Вход 13</source>
        <translation>Input 13</translation>
    </message>
    <message>
        <source>Вход 14</source>
        <translation>Input 14</translation>
    </message>
    <message>
        <source>Вход 15</source>
        <translation>Input 15</translation>
    </message>
    <message>
        <source>Коммутатор 1-в-16: копирует значение входа в заданный индексом выход, в остальные выходы копирует нули</source>
        <translation>1-to-16 demultiplexer: passes the Input to the output selected by the Index and outputs 0 on all others</translation>
    </message>
    <message>
        <source>Коммутатор 1-в-16 (COM116)</source>
        <translation>Demultiplexer 1-to-16 (COM116)</translation>
    </message>
    <message>
        <source>Комм.1:16 (COM116)</source>
        <translation>Demux 1:16 (COM116)</translation>
    </message>
    <message>
        <source>Выход 8</source>
        <translation>Output 8</translation>
    </message>
    <message>
        <source>Выход 9</source>
        <translation>Output 9</translation>
    </message>
    <message>
        <source>Выход 10</source>
        <translation>Output 10</translation>
    </message>
    <message>
        <source>Выход 11</source>
        <translation>Output 11</translation>
    </message>
    <message>
        <source>Выход 12</source>
        <translation>Output 12</translation>
    </message>
    <message>
        <source>Выход 13</source>
        <translation>Output 13</translation>
    </message>
    <message>
        <source>Выход 14</source>
        <translation>Output 14</translation>
    </message>
    <message>
        <source>Выход 15</source>
        <translation>Output 15</translation>
    </message>
    <message>
        <source>Детектор заднего фронта: по заднему фронту на входе дает единичный импульс на выходе</source>
        <translation>Falling edge detector: outputs a single pulse on each falling edge of the Input</translation>
    </message>
    <message>
        <source>Детектор заднего фронта (FED)</source>
        <translation>Falling Edge Detector (FED)</translation>
    </message>
    <message>
        <source>Синхронный двухступенчатый JK-триггер: Выход (на заднем фронте C) = J(на переднем фронте C)*!Выход + !K(на переднем фронте C)*Выход</source>
        <translation>Synchronous master-slave JK flip-flop: on the falling edge of C, Output = J*!Output + !K*Output, with J and K taken at the rising edge of C</translation>
    </message>
    <message>
        <source>Триггер JK (TJK)</source>
        <translation>JK Flip-Flop (TJK)</translation>
    </message>
    <message>
        <source>Вход J</source>
        <translation>Input J</translation>
    </message>
    <message>
        <source>Вход K</source>
        <translation>Input K</translation>
    </message>
    <message>
        <source>Арифметическое целочисленное деление с остатком</source>
        <translation>Integer division with remainder: outputs the quotient and the remainder of the Dividend divided by the Divisor</translation>
    </message>
    <message>
        <source>Преобразование числа по выбранному основанию в строку представленную в виде пар ASCII символов</source>
        <translation>Number to string: outputs the Number written in the given Base as ASCII characters, two per output</translation>
    </message>
    <message>
        <source>Число в строку (ITOA)</source>
        <translation>Number to String (ITOA)</translation>
    </message>
    <message>
        <source>Число</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Основание</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>Символы 1 и 0</source>
        <translation>Characters 1 and 0</translation>
    </message>
    <message>
        <source>Символы 3 и 2</source>
        <translation>Characters 3 and 2</translation>
    </message>
    <message>
        <source>Символы 5 и 4</source>
        <translation>Characters 5 and 4</translation>
    </message>
    <message>
        <source>Символы 7 и 6</source>
        <translation>Characters 7 and 6</translation>
    </message>
    <message>
        <source>Символы 9 и 8</source>
        <translation>Characters 9 and 8</translation>
    </message>
    <message>
        <source>Символы 11 и 10</source>
        <translation>Characters 11 and 10</translation>
    </message>
    <message>
        <source>Символы 13 и 12</source>
        <translation>Characters 13 and 12</translation>
    </message>
    <message>
        <source>Символы 15 и 14</source>
        <translation>Characters 15 and 14</translation>
    </message>
    <message>
        <source>Преобразование строки представленной в виде пар ASCII символов в число по выбранному основанию</source>
        <translation>String to number: outputs the number that the ASCII characters, two per input, give in the given Base</translation>
    </message>
    <message>
        <source>Строку в число (ATOI)</source>
        <translation>String to Number (ATOI)</translation>
    </message>
    <message>
        <source>Поразрядный двоичный циклический сдвиг влево</source>
        <translation>Rotate left: outputs the Value with its bits rotated left by the given number of bits</translation>
    </message>
    <message>
        <source>Цикл.сдвг.влево (RSL)</source>
        <translation>Rotate Left (RSL)</translation>
    </message>
    <message>
        <source>Поразрядный двоичный циклический сдвиг вправо</source>
        <translation>Rotate right: outputs the Value with its bits rotated right by the given number of bits</translation>
    </message>
    <message>
        <source>Цикл.сдвг.вправо(RSR)</source>
        <translation>Rotate Right (RSR)</translation>
    </message>
    <message>
        <source>Буфер: копирование значения, отложенное на один программный цикл</source>
        <translation>Buffer: outputs the Input delayed by one program cycle</translation>
    </message>
    <message>
        <source>Буфер (BUF)</source>
        <translation>Buffer (BUF)</translation>
    </message>
    <message>
        <source>Отображение (масштабирование) значения из входного диапазона на выходной</source>
        <translation>Mapping: outputs the Value scaled from the range Value from..Value to onto the range Result from..Result to</translation>
    </message>
    <message>
        <source>Отображение (MAP)</source>
        <translation>Mapping (MAP)</translation>
    </message>
    <message>
        <source>Значение от</source>
        <translation>Value from</translation>
    </message>
    <message>
        <source>Значение до</source>
        <translation>Value to</translation>
    </message>
    <message>
        <source>Результат от</source>
        <translation>Result from</translation>
    </message>
    <message>
        <source>Результат до</source>
        <translation>Result to</translation>
    </message>
    <message>
        <source>Перенос значения: задерживает копирование значения до окончания программного цикла</source>
        <translation>Move: copies the Input to the Output at the end of the program cycle</translation>
    </message>
    <message>
        <source>Перенос (MOV)</source>
        <translation>Move (MOV)</translation>
    </message>
</context>
<context>
    <name>Exception</name>
    <message>
        <source>Не удалось найти файл базы данных.</source>
        <translation>The database file could not be found.</translation>
    </message>
    <message>
        <source>Не удалось выполнить запрос в базу данных.</source>
        <translation>A database query failed.</translation>
    </message>
    <message>
        <source>Не удалось прочитать данные.</source>
        <translation>The data could not be read.</translation>
    </message>
    <message>
        <source>Недостаточно оперативной памяти (RAM) контроллера.</source>
        <translation>Not enough controller memory (RAM).</translation>
    </message>
</context>
<context>
    <name>FileFailure</name>
    <message>
        <source>файл не существует</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>папка не существует</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>по этому пути находится папка</source>
        <translation>this path is a folder</translation>
    </message>
    <message>
        <source>по этому пути находится файл, а не папка</source>
        <translation>this path is a file, not a folder</translation>
    </message>
    <message>
        <source>нет прав на чтение файла</source>
        <translation>no permission to read the file</translation>
    </message>
    <message>
        <source>файл доступен только для чтения</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>папка доступна только для чтения</source>
        <translation>the folder is read-only</translation>
    </message>
    <message>
        <source>диск доступен только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>файл превышает допустимый размер</source>
        <translation>the file exceeds the size limit</translation>
    </message>
    <message>
        <source>файл заблокирован другой программой</source>
        <translation>the file is locked by another program</translation>
    </message>
    <message>
        <source>Файл: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Причина: %1.</source>
        <translation>Reason: %1.</translation>
    </message>
    <message>
        <source>Прежнее содержимое файла сохранено здесь: %1</source>
        <translation>The file&apos;s old content is kept here: %1</translation>
    </message>
    <message>
        <source>файл пуст</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>имя файла длиннее, чем допускает система</source>
        <translation>the file name is longer than the system allows</translation>
    </message>
    <message>
        <source>по этому пути находится именованный канал, а не файл</source>
        <translation>this path is a named pipe, not a file</translation>
    </message>
    <message>
        <source>по этому пути находится сокет, а не файл</source>
        <translation>this path is a socket, not a file</translation>
    </message>
    <message>
        <source>по этому пути находится устройство, а не файл</source>
        <translation>this path is a device, not a file</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>an input/output error</translation>
    </message>
    <message>
        <source>файл повреждён или не является базой данных SQLite</source>
        <translation>the file is damaged or is not an SQLite database</translation>
    </message>
</context>
<context>
    <name>GraphicsScene</name>
    <message>
        <source>Выйти из блока</source>
        <translation>Exit Block</translation>
    </message>
    <message>
        <source>Составной блок</source>
        <translation>Composite Block</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Убрать все точки останова</source>
        <translation>Remove All Breakpoints</translation>
    </message>
    <message>
        <source>Убрать все контрольные точки</source>
        <translation>Remove All Watchpoints</translation>
    </message>
    <message>
        <source>Освободить все значения</source>
        <translation>Release All Forced Values</translation>
    </message>
    <message>
        <source>Добавить блок</source>
        <translation>Add Block</translation>
    </message>
    <message>
        <source>Добавить константу</source>
        <translation>Add Constant</translation>
    </message>
    <message>
        <source>Добавить внешний вход</source>
        <translation>Add External Input</translation>
    </message>
    <message>
        <source>Добавить внешний выход</source>
        <translation>Add External Output</translation>
    </message>
    <message>
        <source>Добавить регистр чтения</source>
        <translation>Add Read Register</translation>
    </message>
    <message>
        <source>Добавить регистр записи</source>
        <translation>Add Write Register</translation>
    </message>
    <message>
        <source>Добавить надпись</source>
        <translation>Add Comment</translation>
    </message>
    <message>
        <source>Добавить составной блок</source>
        <translation>Add Composite Block</translation>
    </message>
    <message>
        <source>Изменить номер</source>
        <translation>Change Number</translation>
    </message>
    <message>
        <source>Введите новый номер:</source>
        <translation>Enter a new number:</translation>
    </message>
    <message>
        <source>Изменить ширину</source>
        <translation>Change Width</translation>
    </message>
    <message>
        <source>Введите новую ширину:</source>
        <translation>Enter a new width:</translation>
    </message>
    <message>
        <source>Задать внешний вход</source>
        <translation>Assign External Input</translation>
    </message>
    <message>
        <source>Задать регистр</source>
        <translation>Assign Register</translation>
    </message>
    <message>
        <source>Задать внешний выход</source>
        <translation>Assign External Output</translation>
    </message>
    <message>
        <source>Инвертировать</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>Фиксированное значение</source>
        <translation>Fixed Value</translation>
    </message>
    <message>
        <source>Выбрать из списка</source>
        <translation>Select from List</translation>
    </message>
    <message>
        <source>Свойства</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Текст</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Переименовать вход</source>
        <translation>Rename Input</translation>
    </message>
    <message>
        <source>Вход с таким именем уже существует.</source>
        <translation>An input with this name already exists.</translation>
    </message>
    <message>
        <source>Удалить один вход</source>
        <translation>Delete One Input</translation>
    </message>
    <message>
        <source>Удалить несколько входов ниже...</source>
        <translation>Delete Several Inputs Below...</translation>
    </message>
    <message>
        <source>Удалить несколько входов ниже</source>
        <translation>Delete Several Inputs Below</translation>
    </message>
    <message>
        <source>Добавить один вход</source>
        <translation>Add One Input</translation>
    </message>
    <message>
        <source>Добавить несколько входов...</source>
        <translation>Add Several Inputs...</translation>
    </message>
    <message>
        <source>Добавить несколько входов</source>
        <translation>Add Several Inputs</translation>
    </message>
    <message>
        <source>Вход %1</source>
        <translation>Input %1</translation>
    </message>
    <message>
        <source>Переименовать блок</source>
        <translation>Rename Block</translation>
    </message>
    <message>
        <source>Убрать вход EN</source>
        <translation>Remove EN Input</translation>
    </message>
    <message>
        <source>Добавить вход EN</source>
        <translation>Add EN Input</translation>
    </message>
    <message>
        <source>Запрет изменений</source>
        <translation>Lock Editing</translation>
    </message>
    <message>
        <source>Точка останова</source>
        <translation>Breakpoint</translation>
    </message>
    <message>
        <source>Войти в блок</source>
        <translation>Enter Block</translation>
    </message>
    <message>
        <source>Переименовать выход</source>
        <translation>Rename Output</translation>
    </message>
    <message>
        <source>Выход с таким именем уже существует.</source>
        <translation>An output with this name already exists.</translation>
    </message>
    <message>
        <source>Удалить один выход</source>
        <translation>Delete One Output</translation>
    </message>
    <message>
        <source>Удалить несколько выходов ниже...</source>
        <translation>Delete Several Outputs Below...</translation>
    </message>
    <message>
        <source>Удалить несколько выходов ниже</source>
        <translation>Delete Several Outputs Below</translation>
    </message>
    <message>
        <source>Добавить один выход</source>
        <translation>Add One Output</translation>
    </message>
    <message>
        <source>Добавить несколько выходов...</source>
        <translation>Add Several Outputs...</translation>
    </message>
    <message>
        <source>Добавить несколько выходов</source>
        <translation>Add Several Outputs</translation>
    </message>
    <message>
        <source>Выход %1</source>
        <translation>Output %1</translation>
    </message>
    <message>
        <source>EN</source>
        <translation>EN</translation>
    </message>
    <message>
        <source>Ввод константы</source>
        <translation>Enter Constant</translation>
    </message>
    <message>
        <source>Ввести значение</source>
        <translation>Enter Value</translation>
    </message>
    <message>
        <source>Контрольная точка</source>
        <translation>Watchpoint</translation>
    </message>
    <message>
        <source>Установить значение</source>
        <translation>Force Value</translation>
    </message>
    <message>
        <source>Освободить значение</source>
        <translation>Release Value</translation>
    </message>
    <message>
        <source>Разорвать</source>
        <translation>Split</translation>
    </message>
    <message>
        <source>Переименовать</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Отобразить имя сети</source>
        <translation>Show Net Name</translation>
    </message>
    <message>
        <source>Переименовать всю сеть</source>
        <translation>Rename Whole Net</translation>
    </message>
    <message>
        <source>Выделить всю сеть</source>
        <translation>Select Whole Net</translation>
    </message>
    <message>
        <source>Вход составного блока</source>
        <translation>Composite Block Input</translation>
    </message>
    <message>
        <source>Выход составного блока</source>
        <translation>Composite Block Output</translation>
    </message>
    <message>
        <source>Убрать название</source>
        <translation>Remove Name</translation>
    </message>
</context>
<context>
    <name>HelpManualActions</name>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Ошибка. Не удалось открыть файл:
%1</source>
        <translation>Error. The file could not be opened:
%1</translation>
    </message>
    <message>
        <source>Не удалось открыть документ:
%1</source>
        <translation>The document could not be opened:
%1</translation>
    </message>
    <message>
        <source>Ошибка. Для документа «%1» в базе данных программы не указан файл.</source>
        <translation>Error. The program&apos;s database names no file for the document &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>LowLevelSimulator</name>
    <message>
        <source>Недостаточно оперативной памяти (RAM) контроллера.</source>
        <translation>Insufficient target&apos;s RAM.</translation>
    </message>
    <message>
        <source>Недостаточно памяти программ (ROM) контроллера.</source>
        <translation>Insufficient target&apos;s ROM.</translation>
    </message>
    <message>
        <source>Ошибка компиляции.</source>
        <translation>Compile error.</translation>
    </message>
    <message>
        <source>Неизвестная ошибка.</source>
        <translation>Unknown error.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>О Qt</source>
        <translation>About Qt</translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation>Ctrl+X</translation>
    </message>
    <message>
        <source>Shift+Del</source>
        <translation>Shift+Del</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>Ctrl+Ins</source>
        <translation>Ctrl+Ins</translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation>Ctrl+V</translation>
    </message>
    <message>
        <source>Shift+Ins</source>
        <translation>Shift+Ins</translation>
    </message>
    <message>
        <source> мс</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>Длительность программного цикла</source>
        <translation>Program cycle duration</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Не удается найти &quot;%1&quot;</source>
        <translation>Cannot find &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Найти блок</source>
        <translation>Find Block</translation>
    </message>
    <message>
        <source>Введите номер блока</source>
        <translation>Enter the block number</translation>
    </message>
    <message>
        <source>На диаграмме нет блока с номером %1</source>
        <translation>The diagram has no block with number %1</translation>
    </message>
    <message>
        <source>Тип устройства</source>
        <translation>Device type</translation>
    </message>
    <message>
        <source>Оптимизация диаграммы при записи в устройство</source>
        <translation>Diagram optimization when writing to device</translation>
    </message>
    <message>
        <source>Подключение устройства</source>
        <translation>Device connection</translation>
    </message>
    <message>
        <source>Системное ПО</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Диаграмма</source>
        <translation>Diagram</translation>
    </message>
    <message>
        <source>ROM</source>
        <translation>ROM</translation>
    </message>
    <message>
        <source>RAM</source>
        <translation>RAM</translation>
    </message>
    <message>
        <source>Неизвестно</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>вкл.</source>
        <translation>On</translation>
    </message>
    <message>
        <source>выкл.</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>недоступно</source>
        <translation>unavailable</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>absent</translation>
    </message>
    <message>
        <source>подкл.</source>
        <translation>connected</translation>
    </message>
    <message>
        <source>не подкл.</source>
        <translation>disconnected</translation>
    </message>
    <message>
        <source>есть</source>
        <translation>present</translation>
    </message>
    <message>
        <source>Нет доступных устройств %1, подключенных к порту %2. Убедитесь что устройство подключено к выбранному порту или выберите другой порт в настройках.</source>
        <translation>No available %1 devices detected on port %2. Ensure that your device is connected to the selected port, or select a different port in settings.</translation>
    </message>
    <message>
        <source>Нет доступных для подключения устройств %1.</source>
        <translation>No %1 devices detected.</translation>
    </message>
    <message>
        <source>Не удалось подключить устройство.</source>
        <translation>Device connection failed.</translation>
    </message>
    <message>
        <source>Устройство успешно подключено.</source>
        <translation>Device connected successfully.</translation>
    </message>
    <message>
        <source>Устройство уже содержит системное ПО и диаграмму.
Системное ПО и диаграмма будут стерты.
Продолжить?</source>
        <translation>The device already has firmware and diagram.
The firmware and diagram will be erased.
Continue?</translation>
    </message>
    <message>
        <source>Устройство уже содержит системное ПО.
Системное ПО будет стерто.
Продолжить?</source>
        <translation>The device already has firmware.
The firmware will be erased.
Continue?</translation>
    </message>
    <message>
        <source>Запись %1</source>
        <translation>Writing %1</translation>
    </message>
    <message>
        <source>Системное ПО успешно записано.</source>
        <translation>Firmware has been written successfully.</translation>
    </message>
    <message>
        <source>Не удалось записать системное ПО.
Выбранное системное ПО предназначено для другого типа устройства.</source>
        <translation>Failed to write firmware.
This firmware is for another device type.</translation>
    </message>
    <message>
        <source>Не удалось записать системное ПО.
Версия системного ПО устройства не совместима с текущей версией VazirLab.</source>
        <translation>Failed to write firmware.
Device firmware version is not compatible with current version of VazirLab.</translation>
    </message>
    <message>
        <source>Во время записи системного ПО произошла ошибка.</source>
        <translation>Firmware writing failed.</translation>
    </message>
    <message>
        <source>Невозможно записать диаграмму.</source>
        <translation>Unable to write diagram to device.</translation>
    </message>
    <message>
        <source>Системное ПО контроллера является специальным и не предназначено для исполнения пользовательских диаграмм. Для продолжения необходимо перезаписать системное ПО контроллера.</source>
        <translation>The firmware of the device is special and is not intended for executing diagrams. To continue, you need to rewrite the controller firmware.</translation>
    </message>
    <message>
        <source>Устройство уже содержит диаграмму.
Перезаписать?</source>
        <translation>The device already has a diagram.
Overwrite?</translation>
    </message>
    <message>
        <source>Диаграмма успешно записана.</source>
        <translation>The Diagram has been written.</translation>
    </message>
    <message>
        <source>Во время записи диаграммы произошла ошибка.</source>
        <translation>Diagram writing failed.</translation>
    </message>
    <message>
        <source>Системное ПО, диаграмма и пользовательские данные будут стерты.
Продолжить?</source>
        <translation>Firmware, diagram and user data will be erased.
Do you want to continue?</translation>
    </message>
    <message>
        <source>Системное ПО, диаграмма и пользовательские данные успешно стерты.</source>
        <translation>Firmware, diagram and user data has been erased successfully.</translation>
    </message>
    <message>
        <source>Во время стирания системного ПО произошла ошибка.</source>
        <translation>Firmware erasing failed.</translation>
    </message>
    <message>
        <source>Вы действительно хотите стереть диаграмму?</source>
        <translation>Are you shure you want to erase the diagram?</translation>
    </message>
    <message>
        <source>Диаграмма успешно стерта.</source>
        <translation>Diagram has been erased successfully.</translation>
    </message>
    <message>
        <source>Во время стирания диаграммы произошла ошибка.</source>
        <translation>Diagram erasing failed.</translation>
    </message>
    <message>
        <source>&amp;Открыть...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Сохранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Созд&amp;ать</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Сохранить &amp;как...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>В&amp;ыход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Подключить</source>
        <translation>&amp;Connect</translation>
    </message>
    <message>
        <source>&amp;Отключить</source>
        <translation>&amp;Disconnect</translation>
    </message>
    <message>
        <source>&amp;Записать</source>
        <translation>&amp;Write</translation>
    </message>
    <message>
        <source>Записать системное ПО</source>
        <translation>Write Firmware</translation>
    </message>
    <message>
        <source>&amp;Стереть</source>
        <translation>&amp;Erase</translation>
    </message>
    <message>
        <source>Стереть системное ПО</source>
        <translation>Erase Firmware</translation>
    </message>
    <message>
        <source>Записать диаграмму</source>
        <translation>Write Diagram</translation>
    </message>
    <message>
        <source>Стереть диаграмму</source>
        <translation>Erase Diagram</translation>
    </message>
    <message>
        <source>&amp;Настройки...</source>
        <translation>&amp;Settings...</translation>
    </message>
    <message>
        <source>Сохранить скрин&amp;шот</source>
        <translation>Export to &amp;PNG</translation>
    </message>
    <message>
        <source>&amp;Включить</source>
        <translation>&amp;Turn On</translation>
    </message>
    <message>
        <source>&amp;Шаг в</source>
        <translation>Step Into</translation>
    </message>
    <message>
        <source>Шаг в</source>
        <translation>Step Into</translation>
    </message>
    <message>
        <source>&amp;Цикл</source>
        <translation>Full &amp;Loop</translation>
    </message>
    <message>
        <source>&amp;Сброс</source>
        <translation>R&amp;eset</translation>
    </message>
    <message>
        <source>&amp;Запуск</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>&amp;Пауза</source>
        <translation>&amp;Suspend</translation>
    </message>
    <message>
        <source>&amp;Показывать блок</source>
        <translation>&amp;Focus On Next</translation>
    </message>
    <message>
        <source>&amp;Информация</source>
        <translation>&amp;Information</translation>
    </message>
    <message>
        <source>&amp;Запустить</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>В &amp;реальном времени</source>
        <translation>Real&amp;time</translation>
    </message>
    <message>
        <source>&amp;Создать SFX</source>
        <translation>&amp;Create SFX</translation>
    </message>
    <message>
        <source>&amp;Отменить</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>Выделить в&amp;се</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>&amp;Вырезать</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Копировать</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Вст&amp;авить</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>&amp;Удалить</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>&amp;Закрепить панели инструментов</source>
        <translation>&amp;Lock Toolbars</translation>
    </message>
    <message>
        <source>Закрепить панели инструментов</source>
        <translation>Lock Toolbars</translation>
    </message>
    <message>
        <source>&amp;Значки</source>
        <translation>&amp;Icons</translation>
    </message>
    <message>
        <source>&amp;Список</source>
        <translation>&amp;List</translation>
    </message>
    <message>
        <source>&amp;Перенумеровать блоки</source>
        <translation>&amp;Renumber Blocks</translation>
    </message>
    <message>
        <source>Проверить &amp;обновления</source>
        <translation>Check for &amp;Updates</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>&amp;Найти блок...</source>
        <translation>&amp;Find Block...</translation>
    </message>
    <message>
        <source>Dec</source>
        <translation>Dec</translation>
    </message>
    <message>
        <source>Десятичный</source>
        <translation>Decimal</translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>Шестнадцатеричный</source>
        <translation>Hexadecimal</translation>
    </message>
    <message>
        <source>Bin</source>
        <translation>Bin</translation>
    </message>
    <message>
        <source>Двоичный</source>
        <translation>Binary</translation>
    </message>
    <message>
        <source>В&amp;ернуть</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Ctrl+Y</translation>
    </message>
    <message>
        <source>CAN/LIN &amp;монитор</source>
        <translation>CAN/LIN &amp;Monitor</translation>
    </message>
    <message>
        <source>CAN/LIN монитор</source>
        <translation>CAN/LIN monitor</translation>
    </message>
    <message>
        <source>F9</source>
        <translation>F9</translation>
    </message>
    <message>
        <source>Chr</source>
        <translation>Chr</translation>
    </message>
    <message>
        <source>Символьный</source>
        <translation>Character</translation>
    </message>
    <message>
        <source>Найти...</source>
        <translation>Find...</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>Найти следующее</source>
        <translation>Find Next</translation>
    </message>
    <message>
        <source>F3</source>
        <translation>F3</translation>
    </message>
    <message>
        <source>Найти предыдущее</source>
        <translation>Find Previous</translation>
    </message>
    <message>
        <source>Shift+F3</source>
        <translation>Shift+F3</translation>
    </message>
    <message>
        <source>Масштаб по содержимому</source>
        <translation>View All</translation>
    </message>
    <message>
        <source>Рамка по содержимому</source>
        <translation>Adjust Size</translation>
    </message>
    <message>
        <source>&amp;Шаг через</source>
        <translation>Step Over</translation>
    </message>
    <message>
        <source>Шаг через</source>
        <translation>Step Over</translation>
    </message>
    <message>
        <source>Мелкие</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>Проверить диаграмму</source>
        <translation>Diagram Check</translation>
    </message>
    <message>
        <source>Обычные</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Крупные</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>Огромные</source>
        <translation>Extra Large</translation>
    </message>
    <message>
        <source>Свойства</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Размер рабочей области...</source>
        <translation>Sheet Size...</translation>
    </message>
    <message>
        <source>Настроить панели инструментов</source>
        <translation>Customize Toolbars</translation>
    </message>
    <message>
        <source>Восстановить настройки по умолчанию</source>
        <translation>Restore Default Settings</translation>
    </message>
    <message>
        <source>Масштаб по умолчанию</source>
        <translation>Default Zoom</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Устройство</source>
        <translation>&amp;Device</translation>
    </message>
    <message>
        <source>&amp;Системное ПО</source>
        <translation>&amp;Firmware</translation>
    </message>
    <message>
        <source>&amp;Диаграмма</source>
        <translation>&amp;Diagram</translation>
    </message>
    <message>
        <source>С&amp;ервис</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>С&amp;имулятор</source>
        <translation>S&amp;imulator</translation>
    </message>
    <message>
        <source>Формат значений</source>
        <translation>Values Format</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Панель блоков</source>
        <translation>Functional Blocks Panel</translation>
    </message>
    <message>
        <source>Версия системного программного обеспечения контроллера, возможно, несовместима с текущей версией VazirLab. Перед записью диаграммы рекомендуется обновить системное ПО контроллера.
Продолжить запись диаграммы в контроллер без обновления системного ПО?</source>
        <translation>The controller&apos;s firmware version may be incompatible with the current version of VazirLab. Updating the controller firmware before writing the diagram is recommended.
Continue writing the diagram to the controller without updating the firmware?</translation>
    </message>
    <message>
        <source>Выбор системного ПО</source>
        <translation>Firmware selection</translation>
    </message>
    <message>
        <source>Файл kvx (*.kvx)</source>
        <translation>kvx file (*.kvx)</translation>
    </message>
    <message>
        <source>Запись диаграммы.</source>
        <translation>Writing diagram.</translation>
    </message>
    <message>
        <source>Больше не спрашивать</source>
        <translation>Don&apos;t ask again</translation>
    </message>
    <message>
        <source>Не удалось запустить симулятор.</source>
        <translation>Failed to start the simulator.</translation>
    </message>
    <message>
        <source>Недостаточно оперативной памяти (RAM) контроллера для запуска диаграммы.</source>
        <translation>Not enough controller memory (RAM) to run the diagram.</translation>
    </message>
    <message>
        <source>Сохранить скриншот</source>
        <translation>Export to PNG</translation>
    </message>
    <message>
        <source>PNG (*.png)</source>
        <translation>PNG (*.png)</translation>
    </message>
    <message>
        <source>Файл успешно сохранен</source>
        <translation>File saved successfully</translation>
    </message>
    <message>
        <source>Не удалось сохранить скриншот.</source>
        <translation>Screenshot saving failed.</translation>
    </message>
    <message>
        <source>Не удалось сохранить скриншот.
Возникла ошибка при записи в файл:
%1</source>
        <translation>Failed to save screenshot.
An error occurred while writing to file:
%1</translation>
    </message>
    <message>
        <source>Ошибка.
Файл не существует.
%1</source>
        <translation>Error.
File does not exist.
%1</translation>
    </message>
    <message>
        <source>Масштаб</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Период цикла</source>
        <translation>Cycle Period</translation>
    </message>
    <message>
        <source>Время симулятора</source>
        <translation>Running Time</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Размеры</source>
        <translation>Dimensions</translation>
    </message>
    <message>
        <source>Сервис</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Симулятор</source>
        <translation>Simulator</translation>
    </message>
    <message>
        <source>Устройство</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Видимость панелей инструментов симулятора</source>
        <translation>Simulator Toolbar Visibility</translation>
    </message>
    <message>
        <source>Видимость панелей инструментов редактора</source>
        <translation>Editor Toolbar Visibility</translation>
    </message>
    <message>
        <source>VazirLab</source>
        <translation>VazirLab</translation>
    </message>
    <message>
        <source>Версия: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>Путь: %2</source>
        <translation>Path: %2</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Безымянный</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Не удалось запустить CAN/LIN монитор (%1).</source>
        <translation>Failed to start the CAN/LIN monitor (%1).</translation>
    </message>
    <message>
        <source>Предупреждение.
%1</source>
        <translation>Warning.
%1</translation>
    </message>
    <message>
        <source>Предупреждение.
%1
Возможно, есть и другие предупреждения.
Продолжить?</source>
        <translation>Warning.
%1
There may be other warnings.
Continue?</translation>
    </message>
    <message>
        <source>Не удалось перенумеровать блоки.</source>
        <translation>Failed to renumber blocks.</translation>
    </message>
    <message>
        <source>Обнаружена ошибка.</source>
        <translation>An error was found.</translation>
    </message>
    <message>
        <source>Ошибок не обнаружено.</source>
        <translation>No errors found.</translation>
    </message>
    <message>
        <source>Невозможно создать SFX.</source>
        <translation>Unable to create SFX.</translation>
    </message>
    <message>
        <source>Создать SFX</source>
        <translation>Create SFX</translation>
    </message>
    <message>
        <source>Диаграмма не сохранена. Продолжить?</source>
        <translation>The diagram has been modified. Continue without saving?</translation>
    </message>
    <message>
        <source>Вы хотите восстановить настройки VazirLab по умолчанию?
</source>
        <translation>Do you want to restore default VazirLab settings?</translation>
    </message>
    <message>
        <source>Восстановить и перезапустить</source>
        <translation>Restore and Restart</translation>
    </message>
    <message>
        <source>При проверке обновления произошла ошибка.</source>
        <translation>An error occured while checking for update.</translation>
    </message>
    <message>
        <source>Вы используете самую новую версию.</source>
        <translation>You are using the latest version.</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Адрес</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Доступ</source>
        <translation>Access</translation>
    </message>
    <message>
        <source>Тип</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Примечание</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>На диаграмме присутствуют составные блоки с одинаковым именем, но разным содержимым.</source>
        <translation>The diagram contains composite blocks with the same name but different contents.</translation>
    </message>
    <message>
        <source>Не удалось определить порядок исполнения функциональных блоков в цикле. Последний блок должен быть расположен правее всех остальных блоков в цикле.</source>
        <translation>Unable to determine the execution order of the function blocks in a loop. The last block must be placed to the right of all other blocks in the loop.</translation>
    </message>
    <message>
        <source>На диаграмме обнаружено множественное использование одного и того же внешнего выхода составного блока:</source>
        <translation>The same external output of a composite block is used more than once in the diagram:</translation>
    </message>
    <message>
        <source>Недопустимый регистр.</source>
        <translation>Invalid register.</translation>
    </message>
    <message>
        <source>Недопустимая константа.</source>
        <translation>Invalid constant.</translation>
    </message>
    <message>
        <source>Недопустимый внешний вход или выход составного блока.</source>
        <translation>Invalid external input or output of a composite block.</translation>
    </message>
    <message>
        <source>Сеть подключена более чем к одному выходу.</source>
        <translation>A net is connected to more than one output.</translation>
    </message>
    <message>
        <source>На диаграмме обнаружено множественное использование одного и того же регистра записи:</source>
        <translation>The same write register is used more than once in the diagram:</translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Русский</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Порт: %1</source>
        <translation>Port: %1</translation>
    </message>
    <message>
        <source>Запись системного ПО прервана.
Системное ПО контроллера неполное, его необходимо записать заново.</source>
        <translation>Firmware writing was cancelled.
The controller&apos;s firmware is incomplete and must be written again.</translation>
    </message>
    <message>
        <source>Запись диаграммы прервана.
Диаграмма контроллера неполная, ее необходимо записать заново.</source>
        <translation>Diagram writing was cancelled.
The controller&apos;s diagram is incomplete and must be written again.</translation>
    </message>
    <message>
        <source>Не удалось изменить ассоциацию с файлами *.kfd.</source>
        <translation>Failed to change the association of KFD files with VazirLab.</translation>
    </message>
</context>
<context>
    <name>MainWindowExceptionHandler</name>
    <message>
        <source>Обнаружен выход за пределы максимальных размеров рабочей области диагаммы. Действие отменено.</source>
        <translation>The diagram would exceed the maximum sheet size. The action was cancelled.</translation>
    </message>
    <message>
        <source>Составные блоки нельзя вкладывать друг в друга глубже %1 уровней. Действие отменено.</source>
        <translation>Composite blocks cannot be nested more than %1 levels deep. The action was cancelled.</translation>
    </message>
    <message>
        <source>Не удалось записать временный файл.</source>
        <translation>The temporary file could not be written.</translation>
    </message>
    <message>
        <source>Выбранный файл не является файлом диаграммы VazirLab.</source>
        <translation>The selected file is not a VazirLab diagram file.</translation>
    </message>
    <message>
        <source>Файл поврежден.</source>
        <translation>The file is corrupted.</translation>
    </message>
    <message>
        <source>Версия файла не совместима с текущей версией программы.</source>
        <translation>The file version is not compatible with the current version of the program.</translation>
    </message>
    <message>
        <source>Недостаточно оперативной памяти.</source>
        <translation>Not enough memory.</translation>
    </message>
    <message>
        <source>Произошла неизвестная ошибка.</source>
        <translation>An unknown error occurred.</translation>
    </message>
    <message>
        <source>Ошибка.</source>
        <translation>Error.</translation>
    </message>
</context>
<context>
    <name>MainWindowFileLogic</name>
    <message>
        <source>Функциональная диаграмма VazirLab (*.kfd)</source>
        <translation>VazirLab Functional Diagram (*.kfd)</translation>
    </message>
    <message>
        <source>Диаграмма была изменена.
Вы хотите сохранить изменения?</source>
        <translation>The diagram has been modified.
Do you want to save your changes?</translation>
    </message>
    <message>
        <source>Файл в файловой системе был изменен с момента открытия или последнего сохранения диаграммы.
Продолжить?</source>
        <translation>The file has been changed on disk since the diagram was opened or last saved.
Continue?</translation>
    </message>
    <message>
        <source>Файл в файловой системе был изменен с момента открытия или последнего сохранения диаграммы.
Продолжить сохранение в этот файл?</source>
        <translation>The file has been changed on disk since the diagram was opened or last saved.
Continue saving to this file?</translation>
    </message>
    <message>
        <source>Перезаписываемый файл был создан в другой версии VazirLab.
Продолжить?</source>
        <translation>The file being overwritten was created in another version of VazirLab.
Continue?</translation>
    </message>
    <message>
        <source>Открыть файл</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>Файл успешно загружен</source>
        <translation>File loaded successfully</translation>
    </message>
    <message>
        <source>Не удалось загрузить файл.
Выбранный файл не является файлом диаграммы VazirLab.</source>
        <translation>Failed to load file.
The selected file is not a VazirLab diagram file.</translation>
    </message>
    <message>
        <source>Не удалось загрузить файл.
Файл поврежден.</source>
        <translation>Failed to load file.
The file is corrupted.</translation>
    </message>
    <message>
        <source>Не удалось загрузить файл.
Версия файла не совместима с текущей версией программы.</source>
        <translation>Failed to load file.
The file version is not compatible with the current version of the program.</translation>
    </message>
    <message>
        <source>Не удалось загрузить файл.</source>
        <translation>Failed to load file.</translation>
    </message>
    <message>
        <source>Была предпринята попытка открытия файла созданного в более ранней версии VazirLab. При сохранении файла, его будет невозможно открыть с помощью более ранних версий VazirLab.</source>
        <translation>You have opened a file created in an earlier version of VazirLab. Once the file is saved, it can no longer be opened with earlier versions of VazirLab.</translation>
    </message>
    <message>
        <source>Была предпринята попытка открытия файла содержащего данные, которые невозможно использовать в текущей версии VazirLab. Возможно файл был создан в более поздней версии программы. При сохранении файла эти данные будут утеряны.</source>
        <translation>You have opened a file containing data that cannot be used in the current version of VazirLab. The file may have been created in a later version of the program. This data will be lost when the file is saved.</translation>
    </message>
    <message>
        <source>Файл успешно сохранен</source>
        <translation>File saved successfully</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл.</source>
        <translation>Failed to save file.</translation>
    </message>
    <message>
        <source>Запрещено сохранение пустой диаграммы.</source>
        <translation>Saving an empty diagram is not allowed.</translation>
    </message>
    <message>
        <source>Безымянный.kfd</source>
        <translation>Untitled.kfd</translation>
    </message>
    <message>
        <source>Сохранить файл</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>В диаграмме обнаружена ошибка.
%1
Возможно, диаграмма содержит и другие ошибки.
Продолжить сохранение?</source>
        <translation>An error was found in the diagram.
%1
The diagram may contain other errors as well.
Continue saving?</translation>
    </message>
    <message>
        <source>Предупреждение.
%1
Возможно, есть и другие предупреждения.
Продолжить сохранение?</source>
        <translation>Warning.
%1
There may be other warnings.
Continue saving?</translation>
    </message>
</context>
<context>
    <name>MakerDialog</name>
    <message>
        <source>Создать SFX</source>
        <translation>Create SFX</translation>
    </message>
    <message>
        <source>Исходные данные</source>
        <translation>Source Data</translation>
    </message>
    <message>
        <source>Системное ПО:</source>
        <translation>Firmware:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Диаграмма:</source>
        <translation>Diagram:</translation>
    </message>
    <message>
        <source>Будет использована текущая диаграмма</source>
        <translation>The current diagram will be used</translation>
    </message>
    <message>
        <source>Оптимизировать диаграмму при записи</source>
        <translation>Optimize diagram when writing</translation>
    </message>
    <message>
        <source>Дополнительно</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>Комментарий</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Использовать параметр</source>
        <translation>Use parameter</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Тип</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Число</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Список</source>
        <translation>List</translation>
    </message>
    <message>
        <source>Список значений</source>
        <translation>List of Values</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Изменить</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Вверх</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Вниз</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>А - Я</source>
        <translation>A - Z</translation>
    </message>
    <message>
        <source>Экспорт</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Импорт</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Создать</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>NetNameDialog</name>
    <message>
        <source>Название сети</source>
        <translation>Net Name</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Импортировать настройки VazirLab предшествующей версии?</source>
        <translation>Do you want to import settings from previous version of VazirLab?</translation>
    </message>
    <message>
        <source>Импортировать настройки VazirLab %1?</source>
        <translation>Do you want to import settings from VazirLab %1?</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Сохранённые настройки не удалось прочитать, поэтому программа запущена с настройками по умолчанию. Файл с прежними настройками сохранён как
%1</source>
        <translation>The saved settings could not be read, so the program started with the default settings. The file with the previous settings has been kept as
%1</translation>
    </message>
    <message>
        <source>Сохранённые настройки не удалось прочитать, поэтому программа запущена с настройками по умолчанию. Файл настроек оставлен без изменений, и настройки этого сеанса в него не будут записаны.</source>
        <translation>The saved settings could not be read, so the program started with the default settings. The settings file has been left as it is, and the settings of this session will not be written into it.</translation>
    </message>
    <message>
        <source>Не удалось сохранить настройки: изменения настроек, сделанные в этом сеансе, потеряны.</source>
        <translation>The settings could not be saved: the changes to the settings made in this session are lost.</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Проверка обновлений:</source>
        <translation>Checking for updates:</translation>
    </message>
    <message>
        <source>Цвет выделенного провода:</source>
        <translation>Selected Net color:</translation>
    </message>
    <message>
        <source>Ассоциация с файлами *.kfd:</source>
        <translation>Associate a KFD file type with VazirLab:</translation>
    </message>
    <message>
        <source>Включить</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Ширина диаграммы по умолчанию:</source>
        <translation>Default diagram width:</translation>
    </message>
    <message>
        <source>Высота диаграммы по умолчанию:</source>
        <translation>Default diagram height:</translation>
    </message>
    <message>
        <source>Масштаб диаграммы по умолчанию:</source>
        <translation>Default diagram zoom:</translation>
    </message>
    <message>
        <source>Автоматический подбор масштаба
при открытии файла:</source>
        <translation>Auto adjust zoom on diagram file opening:</translation>
    </message>
    <message>
        <source>Порт для подключенияустройства:</source>
        <translation>Port to connect device:</translation>
    </message>
    <message>
        <source>Тип устройства при старте:</source>
        <translation>Default device type:</translation>
    </message>
    <message>
        <source>Спрашивать</source>
        <translation>Ask me everytime</translation>
    </message>
    <message>
        <source>Оптимизация диаграммы
при записи в устройство:</source>
        <translation>Diagram optimization when writing to device:</translation>
    </message>
    <message>
        <source>Подтверждение перезаписи системного ПО:</source>
        <translation>Prompt for confirmation when overwriting firmware:</translation>
    </message>
    <message>
        <source>Подтверждение перезаписи диаграммы:</source>
        <translation>Prompt for confirmation when overwriting diagram:</translation>
    </message>
    <message>
        <source>Подтверждение стирания системного ПО:</source>
        <translation>Prompt for confirmation when erasing firmware:</translation>
    </message>
    <message>
        <source>Подтверждение стирания диаграммы:</source>
        <translation>Prompt for confirmation when erasing diagram:</translation>
    </message>
    <message>
        <source>Цвет выделенного провода</source>
        <translation>Selected Net color</translation>
    </message>
</context>
<context>
    <name>Sfx</name>
    <message>
        <source>файл поврежден или не является файлом системного ПО</source>
        <translation>the file is damaged or is not a firmware file</translation>
    </message>
    <message>
        <source>файл поврежден или не является файлом диаграммы</source>
        <translation>the file is damaged or is not a diagram file</translation>
    </message>
    <message>
        <source>системное ПО предназначено для типа устройства, для которого SFX не создается</source>
        <translation>the firmware is for a device type that SFX files are not made for</translation>
    </message>
    <message>
        <source>диаграмма не помещается в память контроллера</source>
        <translation>the diagram does not fit the controller&apos;s memory</translation>
    </message>
    <message>
        <source>диаграмму не удалось скомпилировать</source>
        <translation>the diagram could not be compiled</translation>
    </message>
</context>
<context>
    <name>Sfx::MakerDialog</name>
    <message>
        <source>Неизвестное устройство</source>
        <translation>Unknown device</translation>
    </message>
    <message>
        <source>Файл *.kvx</source>
        <translation>*.kvx File</translation>
    </message>
    <message>
        <source>Системное ПО Vazir (*.kvx)</source>
        <translation>Vazir Firmware (*.kvx)</translation>
    </message>
    <message>
        <source>Создать SFX</source>
        <translation>Create SFX</translation>
    </message>
    <message>
        <source>Во время создания SFX произошла ошибка.</source>
        <translation>An error occurred while creating the SFX.</translation>
    </message>
    <message>
        <source>Сохранить SFX файл (%1)</source>
        <translation>Save SFX File (%1)</translation>
    </message>
    <message>
        <source>Исполняемый файл SFX (*.exe)</source>
        <translation>SFX Executable (*.exe)</translation>
    </message>
    <message>
        <source>Файл SFX успешно создан.
Тип устройства: %1</source>
        <translation>SFX file created successfully.
Device type: %1</translation>
    </message>
    <message>
        <source>
Файл *.kfd не совместим с выбранным файлом *.kvx</source>
        <translation>
The *.kfd file is not compatible with the selected *.kvx file</translation>
    </message>
    <message>
        <source>
Не удалось прочитать файл.</source>
        <translation>
Failed to read file.</translation>
    </message>
    <message>
        <source>
Не выбран файл системного ПО.</source>
        <translation>
No firmware file has been chosen.</translation>
    </message>
    <message>
        <source>
Не удалось записать файл.</source>
        <translation>
Failed to write file.</translation>
    </message>
    <message>
        <source>
Диаграмма была создана в другой версии VazirLab.</source>
        <translation>
The diagram was created in another version of VazirLab.</translation>
    </message>
    <message>
        <source>Экспорт</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Текстовые документы (*.txt)</source>
        <translation>Text Documents (*.txt)</translation>
    </message>
    <message>
        <source>Во время экспорта произошла ошибка.</source>
        <translation>An error occurred during export.</translation>
    </message>
    <message>
        <source>Импорт</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Во время импорта произошла ошибка.</source>
        <translation>An error occurred during import.</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Вы действительно хотите стереть все данные обо всех параметрах?</source>
        <translation>Do you really want to clear all parameters and their values?</translation>
    </message>
    <message>
        <source>Параметр %1</source>
        <translation>Parameter %1</translation>
    </message>
    <message>
        <source> (включен)</source>
        <translation> (enabled)</translation>
    </message>
    <message>
        <source>Добавить значение</source>
        <translation>Add Value</translation>
    </message>
    <message>
        <source>Изменить значение</source>
        <translation>Edit Value</translation>
    </message>
    <message>
        <source>
Файл SFX не может заменить файл, из которого он создаётся.</source>
        <translation>
The SFX file cannot replace a file it is made from.</translation>
    </message>
</context>
<context>
    <name>SqliteFailure</name>
    <message>
        <source>в базе данных нет таблицы %1</source>
        <translation>the database has no table %1</translation>
    </message>
    <message>
        <source>в таблице %1 нет столбца %2</source>
        <translation>the table %1 has no column %2</translation>
    </message>
    <message>
        <source>в таблице %1 нет строки</source>
        <translation>the table %1 has no row</translation>
    </message>
</context>
<context>
    <name>StartFolders</name>
    <message>
        <source>Программа не может быть запущена: имя её папки «%1» не является допустимым текстом UTF-8, а программа находит свои файлы (main.sqlite, документы, kcm, kxsfx) только по имени папки в том виде, в каком оно дано, и не может сохранить это имя без изменений.</source>
        <translation>The program cannot start: the name of its folder &quot;%1&quot; is not valid UTF-8 text, and the program finds its files (main.sqlite, the documents, kcm, kxsfx) only by the folder&apos;s name as it is given and cannot keep this one unchanged.</translation>
    </message>
    <message>
        <source>Окно программы не может быть открыто: имя папки «%1» (переменная окружения %2) не является допустимым текстом UTF-8, а программа хранит там свои настройки и файлы и использует имена папок только в том виде, в каком они даны. Команды (kavrilab --help) работают и без него.</source>
        <translation>The program&apos;s window cannot be opened: the name of the folder &quot;%1&quot; (the environment variable %2) is not valid UTF-8 text, and the program keeps its settings and files there and uses folder names only as they are given. The commands (kavrilab --help) run without it.</translation>
    </message>
    <message>
        <source>папка настроек «%1» не используется: имя папки из переменной окружения %2 не является допустимым текстом UTF-8; команда работает с настройками по умолчанию и не записывает их</source>
        <translation>the settings folder &quot;%1&quot; is not used: the name of the folder of the environment variable %2 is not valid UTF-8 text; the command runs on the default settings and writes none</translation>
    </message>
</context>
<context>
    <name>StartupDatabase</name>
    <message>
        <source>в журнале %1 рядом с файлом осталась незавершённая запись другой программы, а программа только читает файл и не может её отменить</source>
        <translation>the journal %1 beside the file holds an unfinished change of another program, which this program cannot roll back, as it only reads the file</translation>
    </message>
    <message>
        <source>изменения в журнале %1 рядом с файлом нельзя прочитать без права записи в его папку</source>
        <translation>the changes in the write-ahead log %1 beside the file cannot be read without the right to write in its folder</translation>
    </message>
    <message>
        <source>таблицу %1 не удаётся прочитать: %2</source>
        <translation>the table %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>в столбце %2 таблицы %1 есть значение, которое не является числом допустимого диапазона</source>
        <translation>the column %2 of the table %1 holds a value that is not a number in the allowed range</translation>
    </message>
    <message>
        <source>в таблице targets нет названий устройств ни на одном языке</source>
        <translation>the table targets names no target in any language</translation>
    </message>
    <message>
        <source>в таблице keyvalue нет версии программы</source>
        <translation>the table keyvalue holds no program version</translation>
    </message>
    <message>
        <source>Программа не может начать работу без базы данных целевых устройств.</source>
        <translation>The program cannot start without its target database.</translation>
    </message>
</context>
<context>
    <name>TemporaryFolder</name>
    <message>
        <source>имя папки временных файлов в переменной окружения %1 не является текстом UTF-8: %2</source>
        <translation>the name of the temporary folder in the environment variable %1 is not UTF-8 text: %2</translation>
    </message>
    <message>
        <source>папка временных файлов %2 из переменной окружения %1 не существует</source>
        <translation>the temporary folder %2 named by the environment variable %1 does not exist</translation>
    </message>
    <message>
        <source>переменная окружения %1 называет не папку: %2</source>
        <translation>the environment variable %1 names no folder: %2</translation>
    </message>
    <message>
        <source>папка временных файлов %2 из переменной окружения %1 находится на диске, доступном только для чтения</source>
        <translation>the temporary folder %2 named by the environment variable %1 is on a read-only disk</translation>
    </message>
    <message>
        <source>нет прав на запись в папку временных файлов %2 из переменной окружения %1</source>
        <translation>no permission to write to the temporary folder %2 named by the environment variable %1</translation>
    </message>
</context>
<context>
    <name>ToolBarEditor</name>
    <message>
        <source>Видимость панелей инструментов</source>
        <translation>Toolbar Visibility</translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>https://obnovleniya.vazir.ru/updates/kavrilab</source>
        <translation>https://obnovleniya.vazir.ru/updates/kavrilab</translation>
    </message>
    <message>
        <source>При каждом запуске программы</source>
        <translation>Every launch of application</translation>
    </message>
    <message>
        <source>Раз в неделю</source>
        <translation>Weekly</translation>
    </message>
    <message>
        <source>Раз в месяц</source>
        <translation>Monthly</translation>
    </message>
    <message>
        <source>Не проверять</source>
        <translation>Never</translation>
    </message>
</context>
<context>
    <name>UpdaterDialog</name>
    <message>
        <source>Обновления</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>Проверка обновлений ...</source>
        <translation>Checking for updates...</translation>
    </message>
    <message>
        <source>Вы используете самую последнюю версию.</source>
        <translation>You are using the latest version.</translation>
    </message>
    <message>
        <source>Доступны обновления.</source>
        <translation>Updates are available.</translation>
    </message>
    <message>
        <source>Загруза обновлений ...</source>
        <translation>Downloading updates...</translation>
    </message>
    <message>
        <source>Обновления готовы к установке.</source>
        <translation>Updates are ready to install.</translation>
    </message>
    <message>
        <source>Ошибка.</source>
        <translation>Error.</translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Установить</source>
        <translation>Install</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>UpdaterWidget</name>
    <message>
        <source>&lt;a href=&quot;https://www.vazir.ru/&quot;&gt;Проверить обновления&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;https://www.vazir.ru/&quot;&gt;Check for updates&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Обновления</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>Произошла ошибка.</source>
        <translation>An error occurred.</translation>
    </message>
    <message>
        <source> Доступны обновления </source>
        <translation> Updates available </translation>
    </message>
    <message>
        <source> Обновления готовы к установке </source>
        <translation> Updates ready to install </translation>
    </message>
    <message>
        <source> Ошибка обновления </source>
        <translation> Update error </translation>
    </message>
    <message>
        <source>Доступны обновления размером %1 байт.
Загрузить?</source>
        <translation>Updates of %1 bytes are available.
Download them?</translation>
    </message>
    <message>
        <source>Обновления готовы к установке.
Установить?</source>
        <translation>Updates are ready to install.
Install?</translation>
    </message>
    <message>
        <source>Сейчас</source>
        <translation>Now</translation>
    </message>
    <message>
        <source> При закрытии программы </source>
        <translation> On program exit </translation>
    </message>
    <message>
        <source>Отложить</source>
        <translation>Later</translation>
    </message>
</context>
<context>
    <name>ValueEditingDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>ValueInputDialog</name>
    <message>
        <source>Dec</source>
        <translation>Dec</translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>Bin</source>
        <translation>Bin</translation>
    </message>
    <message>
        <source>Chr</source>
        <translation>Chr</translation>
    </message>
    <message>
        <source>Ввод</source>
        <translation>Enter Value</translation>
    </message>
    <message>
        <source>Введите значение.</source>
        <translation>Enter a value.</translation>
    </message>
</context>
</TS>
