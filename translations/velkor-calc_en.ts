<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>AboutBox</name>
    <message>
        <source>Посмотрев на это, я обещаю, что никогда не буду тырить чужие программы!</source>
        <translation>Having seen this, I promise never to pinch other people’s programs!</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>о программе</source>
        <translation>about the program</translation>
    </message>
    <message>
        <source>помощь</source>
        <translation>help</translation>
    </message>
</context>
<context>
    <name>FractionCalculator</name>
    <message>
        <source>Считать!</source>
        <translation>Calculate!</translation>
    </message>
    <message>
        <source>Десятичный эквивалент:</source>
        <translation>Decimal equivalent:</translation>
    </message>
    <message>
        <source>Дробный калькулятор. Приложение к velkor-калькулятор.</source>
        <translation>Fraction calculator. A companion to the velkor calculator.</translation>
    </message>
    <message>
        <source>результат в первую дробь</source>
        <translation>result to the first fraction</translation>
    </message>
    <message>
        <source>результат во вторую дробь</source>
        <translation>result to the second fraction</translation>
    </message>
    <message>
        <source>числитель 1</source>
        <translation>numerator 1</translation>
    </message>
    <message>
        <source>знаменатель 1</source>
        <translation>denominator 1</translation>
    </message>
    <message>
        <source>числитель 2</source>
        <translation>numerator 2</translation>
    </message>
    <message>
        <source>знаменатель 2</source>
        <translation>denominator 2</translation>
    </message>
    <message>
        <source>числитель результата</source>
        <translation>result numerator</translation>
    </message>
    <message>
        <source>знаменатель результата</source>
        <translation>result denominator</translation>
    </message>
    <message>
        <source>десятичное значение</source>
        <translation>decimal value</translation>
    </message>
    <message>
        <source>сложение</source>
        <translation>addition</translation>
    </message>
    <message>
        <source>вычитание</source>
        <translation>subtraction</translation>
    </message>
    <message>
        <source>умножение</source>
        <translation>multiplication</translation>
    </message>
    <message>
        <source>деление</source>
        <translation>division</translation>
    </message>
    <message>
        <source>В поле «%1» не целое число.</source>
        <translation>The field “%1” does not hold an integer.</translation>
    </message>
</context>
<context>
    <name>GraphField</name>
    <message>
        <source>Поле графика</source>
        <translation>Graph field</translation>
    </message>
    <message>
        <source>Скопировать рисунок</source>
        <translation>Copy picture</translation>
    </message>
</context>
<context>
    <name>GraphWindow</name>
    <message>
        <source>Поле</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Размеры</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Очистить поле</source>
        <translation>Clear field</translation>
    </message>
    <message>
        <source>Ввести коэф.</source>
        <translation>Enter coef.</translation>
    </message>
    <message>
        <source>Рисовать выбранную функцию:</source>
        <translation>Draw the chosen function:</translation>
    </message>
    <message>
        <source>Линейная</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Коэффициенты:</source>
        <translation>Coefficients:</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Графики функций</source>
        <translation>Function graphs</translation>
    </message>
    <message>
        <source>коэффициенты</source>
        <translation>coefficients</translation>
    </message>
    <message>
        <source>прочитанные коэффициенты</source>
        <translation>coefficients read</translation>
    </message>
    <message>
        <source>Коэффициент «%1» не число: введите числа через «;».</source>
        <translation>The coefficient “%1” is not a number: enter numbers separated by “;”.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Лента</source>
        <translation>Tape</translation>
    </message>
    <message>
        <source>цифра %1, %2</source>
        <translation>digit %1, %2</translation>
    </message>
    <message>
        <source>Жмите &quot;Изменить дейс
твие&quot;, чтобы изменить з
нак в памяти.</source>
        <translation>Press &quot;Change op
eration&quot; to change a s
ign in memory.</translation>
    </message>
    <message>
        <source>Ввести систему счисления</source>
        <translation>Set base</translation>
    </message>
    <message>
        <source>Перевести</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>Корень</source>
        <translation>Root</translation>
    </message>
    <message>
        <source>Квадрат</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>Остаток от деления</source>
        <translation>Remainder</translation>
    </message>
    <message>
        <source>Управление памятью</source>
        <translation>Memory</translation>
    </message>
    <message>
        <source>градусы</source>
        <translation>degrees</translation>
    </message>
    <message>
        <source>радианы</source>
        <translation>radians</translation>
    </message>
    <message>
        <source>Обратная функция</source>
        <translation>Inverse function</translation>
    </message>
    <message>
        <source>НЕ</source>
        <translation>NOT</translation>
    </message>
    <message>
        <source>ИЛИ</source>
        <translation>OR</translation>
    </message>
    <message>
        <source>нИЛИ</source>
        <translation>XOR</translation>
    </message>
    <message>
        <source>И</source>
        <translation>AND</translation>
    </message>
    <message>
        <source>сдвиг</source>
        <translation>shift</translation>
    </message>
    <message>
        <source>Вспомнить</source>
        <translation>Recall</translation>
    </message>
    <message>
        <source>Запомнить</source>
        <translation>Store</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Прибавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Побитовые</source>
        <translation>Bitwise</translation>
    </message>
    <message>
        <source>Целая часть</source>
        <translation>Integer part</translation>
    </message>
    <message>
        <source>Скопировать в буфер</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message>
        <source>Скопировать из буфера</source>
        <translation>Paste from clipboard</translation>
    </message>
    <message>
        <source>Изменить действие</source>
        <translation>Change operation</translation>
    </message>
    <message>
        <source>Шагов назад</source>
        <translation>Steps back</translation>
    </message>
    <message>
        <source>Показать память</source>
        <translation>Show memory</translation>
    </message>
    <message>
        <source>Жмите &quot;Изменить действие&quot;, чтобы изменить знак в памяти.</source>
        <translation>Press &quot;Change operation&quot; to change a sign in memory.</translation>
    </message>
    <message>
        <source>теперь нажмите на кнопку действия</source>
        <translation>now press an operation key</translation>
    </message>
    <message>
        <source>Velkor-калькулятор. Версия 2.0 и выше.</source>
        <translation>Velkor calculator. Version 2.0 and later.</translation>
    </message>
    <message>
        <source>Режим</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Спрятать</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>Показать</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>предыдущее число</source>
        <translation>previous number</translation>
    </message>
    <message>
        <source>знак действия</source>
        <translation>operation sign</translation>
    </message>
    <message>
        <source>вводимое число</source>
        <translation>number being typed</translation>
    </message>
    <message>
        <source>результат</source>
        <translation>result</translation>
    </message>
    <message>
        <source>Меню</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Сброс</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>плюс</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>минус</source>
        <translation>minus</translation>
    </message>
    <message>
        <source>умножить</source>
        <translation>times</translation>
    </message>
    <message>
        <source>разделить</source>
        <translation>divided by</translation>
    </message>
    <message>
        <source>равно</source>
        <translation>equals</translation>
    </message>
    <message>
        <source>точка</source>
        <translation>point</translation>
    </message>
    <message>
        <source>смена знака</source>
        <translation>change sign</translation>
    </message>
    <message>
        <source>Функции</source>
        <translation>Functions</translation>
    </message>
    <message>
        <source>Основание</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>синус</source>
        <translation>sine</translation>
    </message>
    <message>
        <source>косинус</source>
        <translation>cosine</translation>
    </message>
    <message>
        <source>тангенс</source>
        <translation>tangent</translation>
    </message>
    <message>
        <source>котангенс</source>
        <translation>cotangent</translation>
    </message>
    <message>
        <source>число пи</source>
        <translation>pi</translation>
    </message>
    <message>
        <source>десятичный логарифм</source>
        <translation>common logarithm</translation>
    </message>
    <message>
        <source>натуральный логарифм</source>
        <translation>natural logarithm</translation>
    </message>
    <message>
        <source>обратное число</source>
        <translation>reciprocal</translation>
    </message>
    <message>
        <source>побитовое НЕ</source>
        <translation>bitwise NOT</translation>
    </message>
    <message>
        <source>побитовое ИЛИ</source>
        <translation>bitwise OR</translation>
    </message>
    <message>
        <source>побитовое И</source>
        <translation>bitwise AND</translation>
    </message>
    <message>
        <source>сдвиг влево</source>
        <translation>shift left</translation>
    </message>
    <message>
        <source>исключающее ИЛИ</source>
        <translation>exclusive OR</translation>
    </message>
    <message>
        <source>номер ячейки памяти</source>
        <translation>memory cell number</translation>
    </message>
    <message>
        <source>ячейка памяти</source>
        <translation>memory cell</translation>
    </message>
    <message>
        <source>значение ячейки памяти</source>
        <translation>memory cell value</translation>
    </message>
    <message>
        <source>шагов назад</source>
        <translation>steps back</translation>
    </message>
    <message>
        <source>подсказка</source>
        <translation>hint</translation>
    </message>
    <message>
        <source>список действий</source>
        <translation>list of operations</translation>
    </message>
    <message>
        <source>отладка, записанные числа</source>
        <translation>diagnostics, numbers written</translation>
    </message>
    <message>
        <source>отладка, ячейки числа</source>
        <translation>diagnostics, the number’s cells</translation>
    </message>
    <message>
        <source>отладка, результат</source>
        <translation>diagnostics, result</translation>
    </message>
    <message>
        <source>отладка, результат, копия</source>
        <translation>diagnostics, result, copy</translation>
    </message>
    <message>
        <source>отладка, ячейки числа 50 по основанию 16</source>
        <translation>diagnostics, the cells of 50 in base 16</translation>
    </message>
    <message>
        <source>отладка, округление 124.123</source>
        <translation>diagnostics, rounding 124.123</translation>
    </message>
    <message>
        <source>отладка, ячейки ввода и результата</source>
        <translation>diagnostics, entry and result cells</translation>
    </message>
    <message>
        <source>отладка, очистить поля</source>
        <translation>diagnostics, clear the fields</translation>
    </message>
    <message>
        <source>Установка системы счисления</source>
        <translation>Setting the number base</translation>
    </message>
    <message>
        <source>Перевод в и-чную систему счисления</source>
        <translation>Conversion into another number base</translation>
    </message>
    <message>
        <source>Коды ячеек</source>
        <translation>Cell codes</translation>
    </message>
    <message>
        <source>Округление</source>
        <translation>Rounding</translation>
    </message>
    <message>
        <source>Регистры</source>
        <translation>Registers</translation>
    </message>
    <message>
        <source>Регистр ввода</source>
        <translation>Entry register</translation>
    </message>
    <message>
        <source>Регистр результата</source>
        <translation>Result register</translation>
    </message>
    <message>
        <source>Записанные числа</source>
        <translation>Written numbers</translation>
    </message>
    <message>
        <source>Ячейки числа</source>
        <translation>Number cells</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Копия результата</source>
        <translation>Result copy</translation>
    </message>
    <message>
        <source>Ячейки числа 50 по основанию 16</source>
        <translation>Cells of the number 50 in base 16</translation>
    </message>
    <message>
        <source>Округление числа 124.123</source>
        <translation>Rounding of the number 124.123</translation>
    </message>
    <message>
        <source>Ячейки ввода и результата</source>
        <translation>Cells of the entry and the result</translation>
    </message>
    <message>
        <source>Подсчёт</source>
        <translation>Evaluate</translation>
    </message>
    <message>
        <source>Обложка</source>
        <translation>Skin</translation>
    </message>
    <message>
        <source>Очистить ввод</source>
        <translation>Clear entry</translation>
    </message>
    <message>
        <source>Последний логарифм: %1</source>
        <translation>Last logarithm: %1</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>отладка, регистр ввода</source>
        <translation>diagnostics, entry register</translation>
    </message>
    <message>
        <source>отладка, регистр результата</source>
        <translation>diagnostics, result register</translation>
    </message>
    <message>
        <source>остаток от деления</source>
        <translation>remainder</translation>
    </message>
    <message>
        <source>сдвиг вправо</source>
        <translation>shift right</translation>
    </message>
    <message>
        <source>логический сдвиг вправо</source>
        <translation>logical shift right</translation>
    </message>
    <message>
        <source>циклический сдвиг влево</source>
        <translation>rotate left</translation>
    </message>
    <message>
        <source>циклический сдвиг вправо</source>
        <translation>rotate right</translation>
    </message>
    <message>
        <source>основание</source>
        <translation>base</translation>
    </message>
</context>
<context>
    <name>MenuWindow</name>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Дроби</source>
        <translation>Fractions</translation>
    </message>
    <message>
        <source>Графики</source>
        <translation>Graphs</translation>
    </message>
    <message>
        <source>Треугольники</source>
        <translation>Triangles</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Красивый velkor-калькулятор. Версия 2.0 и выше.</source>
        <translation>The beautiful velkor calculator. Version 2.0 and later.</translation>
    </message>
    <message>
        <source>ТРИ СТРОКИ. Верхняя строка — последнее число, отправленное в вычисление, со знаком его действия справа; средняя — число, которое вы набираете; нижняя — результат. Результат пересчитывается после каждой клавиши. Число, которому не хватает ширины окна, показано целиком, уменьшенным. Маленькое число справа у нижней строки — текущее основание системы счисления.</source>
        <translation>THREE LINES. The top line is the last number sent to the calculation, with the sign of its operation on the right; the middle one is the number you are typing; the bottom one is the result. The result is worked out again after every key. A number too wide for the window is shown whole, made smaller. The small number at the right of the bottom line is the current number base.</translation>
    </message>
    <message>
        <source>ЦЕПОЧКА ДЕЙСТВИЙ. Действия выполняются слева направо, по мере набора, без старшинства умножения и деления: 2 + 3 × 4 = 20 (сначала 2 + 3 = 5, затем 5 × 4 = 20), а не 14. «=» заканчивает вычисление и пишет его строкой на ленту; следующая цифра начинает новое число, а действие продолжает от результата. Enter (или P) тоже заканчивает вычисление, делает результат новым набираемым числом и начинает цепочку заново. CE стирает набираемое число, «Сброс» — всё.</source>
        <translation>THE CHAIN OF OPERATIONS. Operations are carried out from left to right as you type, with no precedence of multiplication and division: 2 + 3 × 4 = 20 (first 2 + 3 = 5, then 5 × 4 = 20), not 14. “=” finishes the calculation and writes it as a line on the tape; the next digit starts a new number, while an operation goes on from the result. Enter (or P) also finishes the calculation, makes the result the new number being typed and starts the chain afresh. CE erases the number being typed, “Reset” everything.</translation>
    </message>
    <message>
        <source>КЛАВИАТУРА (когда окно калькулятора активно): 0–9 и a–t — цифры; точка — десятичная точка; + - * / — действия; = — закончить вычисление; Enter или P — взять результат; Backspace — стереть последнюю цифру; Delete — как CE; Escape или C — как «Сброс»; Z — смена знака; M — меню; Ctrl+C и Ctrl+V — скопировать и вставить число; F2 — «Функции»; F3 — «Основание»; F4 — лента; Tab — от кнопки к кнопке.</source>
        <translation>KEYBOARD (while the calculator window is active): 0–9 and a–t are digits; the full stop is the decimal point; + - * / are operations; = finishes the calculation; Enter or P takes the result; Backspace erases the last digit; Delete works as CE; Escape or C as “Reset”; Z changes the sign; M opens the menu; Ctrl+C and Ctrl+V copy and paste the number; F2 is “Functions”; F3 is “Base”; F4 is the tape; Tab goes from button to button.</translation>
    </message>
    <message>
        <source>ОБЛОЖКИ. Клавиши и цифры экрана — рисунки BMP в папках but и cif. Калькулятор берёт их из папки, в которой его запустили, иначе из установленной обложки (share/velkor-calc), иначе из папки, названной в переменной окружения VELKOR_SKIN_DIR. Чтобы сделать свою обложку, скопируйте but и cif в свою папку, запустите калькулятор из неё и меняйте рисунки в любом редакторе: калькулятор показывает изменения сам.</source>
        <translation>SKINS. The keys and the display’s digits are BMP pictures in the folders but and cif. The calculator takes them from the folder it was started in, otherwise from the installed skin (share/velkor-calc), otherwise from the folder named in the environment variable VELKOR_SKIN_DIR. To make a skin of your own, copy but and cif into a folder of yours, start the calculator from it and change the pictures in any editor: the calculator shows the changes by itself.</translation>
    </message>
    <message>
        <source>Меню и настройки</source>
        <translation>Menu and settings</translation>
    </message>
    <message>
        <source>О программе и её замечательном и неповторимом авторе</source>
        <translation>About the program and its wonderful, inimitable author</translation>
    </message>
    <message>
        <source>Автор: команда velkor-calc.</source>
        <translation>Author: the velkor-calc team.</translation>
    </message>
    <message>
        <source>Написан на C++ с Qt для Linux.</source>
        <translation>Written in C++ with Qt for Linux.</translation>
    </message>
    <message>
        <source>Красивенький калькулятор с различными функциями</source>
        <translation>A pretty calculator with all sorts of functions</translation>
    </message>
    <message>
        <source>    Версия 2.0 или выше</source>
        <translation>    Version 2.0 or later</translation>
    </message>
    <message>
        <source>Лента</source>
        <translation>Tape</translation>
    </message>
    <message>
        <source>ОСНОВАНИЯ И БУКВЕННЫЕ ЦИФРЫ. Калькулятор считает в любой системе счисления от 2 до 30. Цифры больше 9 — буквы от a (10) до t (29). Клавиша «Основание» открывает клавиши A–T и две кнопки: «Ввести систему счисления» меняет только основание (набранные цифры остаются и читаются в новом основании), «Перевести» записывает набранное число в новом основании. Цифры, которых в текущем основании нет, не действуют и видны бледными.</source>
        <translation>BASES AND LETTER DIGITS. The calculator counts in any number base from 2 to 30. Digits above 9 are the letters a (10) to t (29). The “Base” key opens the keys A–T and two buttons: “Set base” changes only the base (the digits typed stay and are read in the new base), “Convert” writes the typed number in the new base. Digits that the current base does not have do nothing and are drawn pale.</translation>
    </message>
    <message>
        <source>ЯЧЕЙКИ ПАМЯТИ. Их пятьдесят, ползунок (мышью или стрелками) выбирает ячейку, поле под ним показывает её число: «Запомнить» кладёт в неё набираемое число, «Прибавить» прибавляет его к ней, «Вспомнить» делает её число набираемым, «Очистить» обнуляет все ячейки.</source>
        <translation>MEMORY CELLS. There are fifty of them; the slider (with the mouse or the arrow keys) chooses a cell, and the field under it shows its number: “Store” puts the number being typed into it, “Add” adds that number to it, “Recall” makes its number the one being typed, “Clear” sets every cell to zero.</translation>
    </message>
    <message>
        <source>РЕДАКТОР ЦЕПОЧКИ. «Показать память» выписывает отложенные действия, по одному в строке, и результат. «Изменить действие» заменяет действие на столько шагов назад, сколько указано в поле «Шагов назад»: нажмите кнопку, затем клавишу нового действия.</source>
        <translation>THE CHAIN EDITOR. “Show memory” lists the pending operations, one a line, and the result. “Change operation” replaces the operation as many steps back as the “Steps back” field says: press the button, then the key of the new operation.</translation>
    </message>
    <message>
        <source>ПАНЕЛИ. «Функции» открывает «Корень», «Квадрат», sin, cos, tg, ctg (в градусах или радианах, можно обратные), pi, log, ln, 1/x, «Остаток от деления», «Целая часть», «Скопировать в буфер» и «Скопировать из буфера» (число десятичной записью), «Побитовые» и «Управление памятью»; нажатая ещё раз, прячет все панели. «Побитовые» открывает НЕ, ИЛИ, нИЛИ, И и сдвиг над целыми частями чисел. Растяните окно, чтобы увидеть больше: панель появляется, когда окно вмещает её целиком — от 689 точек функции вместе с дополнительными и побитовая панель, от 833 точек редактор цепочки. Меньше клавиатуры и строк окно не становится. Правый щелчок по окну открывает меню: «Подсчёт», число строк на экране (1, 2 или 3), «Обложка» (выбор обложки из найденных), «Очистить ввод», служебные поля, ленту, выход и последний логарифм.</source>
        <translation>PANELS. “Functions” opens “Root”, “Square”, sin, cos, tg, ctg (in degrees or radians, inverse ones too), pi, log, ln, 1/x, “Remainder”, “Integer part”, “Copy to clipboard” and “Paste from clipboard” (the number in decimal notation), “Bitwise” and “Memory”; pressed again, it hides every panel. “Bitwise” opens NOT, OR, XOR, AND and shift on the integer parts of numbers. Stretch the window to see more: a panel shows once the window holds it whole — from 689 pixels the functions with the extra ones beside them and the bitwise panel, from 833 pixels the chain editor. The window never gets smaller than its keypad and rows. A right click on the window opens a menu: “Evaluate”, the number of lines on the display (1, 2 or 3), “Skin” (a choice of the skins found), “Clear entry”, the diagnostic fields, the tape, exit and the last logarithm.</translation>
    </message>
    <message>
        <source>Забыть сохранённое</source>
        <translation>Forget what is saved</translation>
    </message>
    <message>
        <source>Забыть сохранённое? Память, лента, основание, вид калькулятора и места окон при следующем запуске будут такими, как при первом.</source>
        <translation>Forget what is saved? The memory, the tape, the base, the calculator’s look and the windows’ places will be at the next start as at the first one.</translation>
    </message>
    <message>
        <source>МЕНЮ. Клавиша «Меню» открывает рядом с калькулятором кнопки: «Дроби» (действия с обыкновенными дробями), «Треугольники» (решение треугольников), «Графики» (графики функций), «Лента» (лента вычислений: законченные вычисления по строке; Enter или двойной щелчок по строке берёт её результат), «Помощь», «О программе...», «Отмена» (спрятать меню), «Забыть сохранённое» и «Выход». Кнопка закрытия окна калькулятора и Alt+F4 заканчивают работу, как «Выход».</source>
        <translation>MENU. The “Menu” key opens buttons beside the calculator: “Fractions” (arithmetic with common fractions), “Triangles” (solving triangles), “Graphs” (graphs of functions), “Tape” (the calculation tape: the finished calculations, a line each; Enter or a double click on a line takes its result), “Help”, “About...”, “Cancel” (hide the menu), “Forget what is saved” and “Exit”. The close button of the calculator window and Alt+F4 end the program, as “Exit” does.</translation>
    </message>
    <message>
        <source>СОХРАНЕНИЕ. Калькулятор помнит от запуска к запуску ячейки памяти, ленту, основание, единицу углов, вид, открытые панели, обложку, места окон и начатое вычисление. «Забыть сохранённое» (после вопроса) стирает сохранённое, ленту и ячейки памяти: следующий запуск будет как первый.</source>
        <translation>SAVING. From one run to the next the calculator remembers the memory cells, the tape, the base, the angle unit, the look, the open panels, the skin, the windows’ places and the calculation in progress. “Forget what is saved” (after a question) erases what is saved, the tape and the memory cells: the next start will be like the first one.</translation>
    </message>
    <message>
        <source>Забыть</source>
        <translation>Forget</translation>
    </message>
</context>
<context>
    <name>PlotSettingsDialog</name>
    <message>
        <source>Ввёл!</source>
        <translation>Done!</translation>
    </message>
    <message>
        <source>Оставить как есть</source>
        <translation>Leave as it is</translation>
    </message>
    <message>
        <source>Линейная</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Квадратичная</source>
        <translation>Quadratic</translation>
    </message>
    <message>
        <source>Многочлен</source>
        <translation>Polynomial</translation>
    </message>
    <message>
        <source>Синусоида</source>
        <translation>Sine wave</translation>
    </message>
    <message>
        <source>как по x</source>
        <translation>as along x</translation>
    </message>
    <message>
        <source>по графику на отрезке x</source>
        <translation>to the graph over the x range</translation>
    </message>
    <message>
        <source>Что и как рисовать:</source>
        <translation>What to draw, and how:</translation>
    </message>
    <message>
        <source>Вид функции:</source>
        <translation>Kind of function:</translation>
    </message>
    <message>
        <source>x от</source>
        <translation>x:</translation>
    </message>
    <message>
        <source>до</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Масштаб по y:</source>
        <translation>Scale along y:</translation>
    </message>
    <message>
        <source>Настройки графика</source>
        <translation>Graph settings</translation>
    </message>
    <message>
        <source>x до</source>
        <translation>x to</translation>
    </message>
    <message>
        <source>x от</source>
        <comment>the name of the field</comment>
        <translation>x from</translation>
    </message>
</context>
<context>
    <name>RadixDialog</name>
    <message>
        <source>Enter — ввести, Escape — оставить как есть</source>
        <translation>Enter to accept, Escape to leave as it is</translation>
    </message>
    <message>
        <source>Это не основание: введите целое число от 2 до 30.</source>
        <translation>That is not a base: enter an integer from 2 to 30.</translation>
    </message>
    <message>
        <source>Ввёл!</source>
        <translation>Done!</translation>
    </message>
    <message>
        <source>Оставить как есть</source>
        <translation>Leave as it is</translation>
    </message>
    <message>
        <source>Введите основание системы счисления:</source>
        <translation>Enter the number base:</translation>
    </message>
    <message>
        <source>Необходимо кое-что ввести!</source>
        <translation>Something needs entering!</translation>
    </message>
    <message>
        <source>основание системы счисления</source>
        <translation>number base</translation>
    </message>
</context>
<context>
    <name>TapeModel</name>
    <message>
        <source>ИЛИ</source>
        <translation>OR</translation>
    </message>
    <message>
        <source>нИЛИ</source>
        <translation>XOR</translation>
    </message>
    <message>
        <source>И</source>
        <translation>AND</translation>
    </message>
    <message>
        <source>сдвиг</source>
        <translation>shift</translation>
    </message>
</context>
<context>
    <name>TapeWindow</name>
    <message>
        <source>Лента вычислений</source>
        <translation>Calculation tape</translation>
    </message>
    <message>
        <source>Очистить ленту? Все её строки (%1) будут удалены.</source>
        <translation>Clear the tape? All its lines (%1) will be removed.</translation>
    </message>
    <message>
        <source>Ленту не удалось сохранить в файл «%1»: %2. Лента осталась как была.</source>
        <translation>The tape could not be saved to the file “%1”: %2. The tape is as it was.</translation>
    </message>
    <message>
        <source>файл не открывается для записи</source>
        <translation>the file cannot be opened for writing</translation>
    </message>
    <message>
        <source>файл не удаётся записать целиком</source>
        <translation>the file cannot be written in full</translation>
    </message>
    <message>
        <source>Сохранить ленту</source>
        <translation>Save the tape</translation>
    </message>
    <message>
        <source>Текст (*.txt);;Все файлы (*)</source>
        <translation>Text (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Сохранить…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Очистить ленту</source>
        <translation>Clear tape</translation>
    </message>
    <message>
        <source>строки ленты</source>
        <translation>tape lines</translation>
    </message>
    <message>
        <source>Enter — результат строки в калькулятор, Ctrl+C — копировать строку, Ctrl+Shift+C — копировать результат, Delete — удалить строку</source>
        <translation>Enter: the line’s result into the calculator, Ctrl+C: copy the line, Ctrl+Shift+C: copy the result, Delete: remove the line</translation>
    </message>
    <message>
        <source>Сохранить ленту в файл</source>
        <translation>Save the tape to a file</translation>
    </message>
    <message>
        <source>Результат в калькулятор</source>
        <translation>Result into the calculator</translation>
    </message>
    <message>
        <source>Копировать строку</source>
        <translation>Copy line</translation>
    </message>
    <message>
        <source>Копировать результат</source>
        <translation>Copy result</translation>
    </message>
    <message>
        <source>Удалить строку</source>
        <translation>Remove line</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Лента вычислений.txt</source>
        <translation>Calculation tape.txt</translation>
    </message>
</context>
<context>
    <name>TriangleWindow</name>
    <message>
        <source>Решить</source>
        <translation>Solve</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Треугольник 1</source>
        <translation>Triangle 1</translation>
    </message>
    <message>
        <source>Треугольник 2</source>
        <translation>Triangle 2</translation>
    </message>
    <message>
        <source>Сторона a:</source>
        <translation>Side a:</translation>
    </message>
    <message>
        <source>Сторона b:</source>
        <translation>Side b:</translation>
    </message>
    <message>
        <source>Сторона c:</source>
        <translation>Side c:</translation>
    </message>
    <message>
        <source>Угол A, градусы:</source>
        <translation>Angle A, degrees:</translation>
    </message>
    <message>
        <source>Угол B, градусы:</source>
        <translation>Angle B, degrees:</translation>
    </message>
    <message>
        <source>Угол C, градусы:</source>
        <translation>Angle C, degrees:</translation>
    </message>
    <message>
        <source>Периметр:</source>
        <translation>Perimeter:</translation>
    </message>
    <message>
        <source>Площадь:</source>
        <translation>Area:</translation>
    </message>
    <message>
        <source>Высота к стороне a:</source>
        <translation>Height to side a:</translation>
    </message>
    <message>
        <source>Высота к стороне b:</source>
        <translation>Height to side b:</translation>
    </message>
    <message>
        <source>Высота к стороне c:</source>
        <translation>Height to side c:</translation>
    </message>
    <message>
        <source>Радиус вписанной окружности:</source>
        <translation>Radius of the incircle:</translation>
    </message>
    <message>
        <source>Радиус описанной окружности:</source>
        <translation>Radius of the circumcircle:</translation>
    </message>
    <message>
        <source>Вид по углам:</source>
        <translation>Kind by angles:</translation>
    </message>
    <message>
        <source>Вид по сторонам:</source>
        <translation>Kind by sides:</translation>
    </message>
    <message>
        <source>периметр</source>
        <translation>perimeter</translation>
    </message>
    <message>
        <source>площадь</source>
        <translation>area</translation>
    </message>
    <message>
        <source>высота к стороне a</source>
        <translation>height to side a</translation>
    </message>
    <message>
        <source>высота к стороне b</source>
        <translation>height to side b</translation>
    </message>
    <message>
        <source>высота к стороне c</source>
        <translation>height to side c</translation>
    </message>
    <message>
        <source>радиус вписанной окружности</source>
        <translation>radius of the incircle</translation>
    </message>
    <message>
        <source>радиус описанной окружности</source>
        <translation>radius of the circumcircle</translation>
    </message>
    <message>
        <source>вид по углам</source>
        <translation>kind by angles</translation>
    </message>
    <message>
        <source>вид по сторонам</source>
        <translation>kind by sides</translation>
    </message>
    <message>
        <source>, второй треугольник</source>
        <translation>, second triangle</translation>
    </message>
    <message>
        <source>Данные изменены: показаны величины и чертёж прежнего треугольника. Нажмите «Решить», чтобы решить заново.</source>
        <translation>The data have changed: the values and the drawing of the previous triangle are shown. Press “Solve” to solve again.</translation>
    </message>
    <message>
        <source>Введите три величины, среди них хотя бы одну сторону, и нажмите «Решить».</source>
        <translation>Enter three values, at least one of them a side, and press “Solve”.</translation>
    </message>
    <message>
        <source>чертёж треугольника</source>
        <translation>triangle drawing</translation>
    </message>
    <message>
        <source>Здесь появится чертёж решённого треугольника.</source>
        <translation>The drawing of the solved triangle will appear here.</translation>
    </message>
    <message>
        <source>Решение треугольников. Приложение к velkor-калькулятор.</source>
        <translation>Solving triangles. A companion to the velkor calculator.</translation>
    </message>
    <message>
        <source>Этим данным отвечают два треугольника: показаны оба. Вычисленные величины выделены цветом.</source>
        <translation>Two triangles answer these data: both are shown. The computed values are coloured.</translation>
    </message>
    <message>
        <source>Треугольник решён. Вычисленные величины выделены цветом.</source>
        <translation>The triangle is solved. The computed values are coloured.</translation>
    </message>
    <message>
        <source>вычислено</source>
        <translation>computed</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source> не задан</source>
        <translation> not set</translation>
    </message>
    <message>
        <source>velkor-calc: нет дисплея, на котором можно открыть окно (%1, %2); запустите программу в графическом сеансе
</source>
        <translation>velkor-calc: there is no display to open a window on (%1, %2); start the program in a graphical session
</translation>
    </message>
</context>
<context>
    <name>velkor::BaseStrip</name>
    <message>
        <source>шестнадцатеричное</source>
        <translation>hexadecimal</translation>
    </message>
    <message>
        <source>десятичное</source>
        <translation>decimal</translation>
    </message>
    <message>
        <source>восьмеричное</source>
        <translation>octal</translation>
    </message>
    <message>
        <source>двоичное</source>
        <translation>binary</translation>
    </message>
    <message>
        <source>Перейти к этому основанию</source>
        <translation>Switch to this base</translation>
    </message>
</context>
<context>
    <name>velkor::BitView</name>
    <message>
        <source>Биты</source>
        <translation>Bits</translation>
    </message>
    <message>
        <source>бит %1</source>
        <translation>bit %1</translation>
    </message>
    <message>
        <source>знак</source>
        <translation>sign</translation>
    </message>
    <message>
        <source>порядок</source>
        <translation>exponent</translation>
    </message>
    <message>
        <source>значение порядка</source>
        <translation>exponent value</translation>
    </message>
    <message>
        <source>мантисса</source>
        <translation>fraction</translation>
    </message>
</context>
<context>
    <name>velkor::CommandLine</name>
    <message>
        <source>Velkor-калькулятор: калькулятор с обложками для систем счисления с основаниями от 2 до 30.</source>
        <translation>Velkor calculator: a skinned calculator for number bases from 2 to 30.</translation>
    </message>
    <message>
        <source>Обложка: имя установленной или своей обложки (см. --list-skins) либо каталог с but/ и cif/.</source>
        <translation>Skin: the name of an installed skin or of one of your own (see --list-skins), or a directory with but/ and cif/.</translation>
    </message>
    <message>
        <source>имя|каталог</source>
        <translation>name|directory</translation>
    </message>
    <message>
        <source>Перечислить найденные обложки и выйти.</source>
        <translation>List the skins found and exit.</translation>
    </message>
    <message>
        <source>Показать эту справку и выйти.</source>
        <translation>Show this help and exit.</translation>
    </message>
    <message>
        <source>Показать версию и выйти.</source>
        <translation>Show the version and exit.</translation>
    </message>
    <message>
        <source>velkor-calc: лишний аргумент «%1»
</source>
        <translation>velkor-calc: unexpected argument “%1”
</translation>
    </message>
    <message>
        <source>в каталоге «%1» нет обложки (нет ни but/, ни cif/)</source>
        <translation>the directory “%1” holds no skin (neither but/ nor cif/)</translation>
    </message>
    <message>
        <source>обложка «%1» не найдена</source>
        <translation>no skin “%1” is found</translation>
    </message>
    <message>
        <source>Обложки:
</source>
        <translation>Skins:
</translation>
    </message>
</context>
<context>
    <name>velkor::Engine</name>
    <message>
        <source>Деление на ноль при вычислении с плавающей точкой</source>
        <translation>Division by zero in a floating-point calculation</translation>
    </message>
    <message>
        <source>Недопустимая операция с плавающей точкой</source>
        <translation>Invalid floating-point operation</translation>
    </message>
    <message>
        <source>Переполнение при вычислении с плавающей точкой</source>
        <translation>Overflow in a floating-point calculation</translation>
    </message>
    <message>
        <source>Целочисленное деление на ноль</source>
        <translation>Integer division by zero</translation>
    </message>
    <message>
        <source>Число вне диапазона регистра</source>
        <translation>Number out of the register’s range</translation>
    </message>
    <message>
        <source>Функция не определена для этого числа</source>
        <translation>The function is not defined for this number</translation>
    </message>
    <message>
        <source>В буфере обмена нет числа</source>
        <translation>The clipboard holds no number</translation>
    </message>
    <message>
        <source>Ошибка вычисления</source>
        <translation>Calculation error</translation>
    </message>
    <message>
        <source>Сдвиг на отрицательное число битов</source>
        <translation>Shift by a negative number of bits</translation>
    </message>
    <message>
        <source>Число не помещается в слово</source>
        <translation>The number does not fit in a word</translation>
    </message>
    <message>
        <source>Текст не является целым числом</source>
        <translation>The text is not an integer</translation>
    </message>
    <message>
        <source>Ошибка целочисленного вычисления</source>
        <translation>Integer calculation error</translation>
    </message>
    <message>
        <source>Эта функция недоступна в режиме целых чисел</source>
        <translation>This function is not available in integer mode</translation>
    </message>
    <message>
        <source>Квадратный корень определён только для неотрицательных чисел.</source>
        <translation>The square root is defined only for non-negative numbers.</translation>
    </message>
    <message>
        <source>Тангенс %1 не определён.</source>
        <translation>The tangent of %1 is not defined.</translation>
    </message>
    <message>
        <source>Котангенс %1 не определён.</source>
        <translation>The cotangent of %1 is not defined.</translation>
    </message>
    <message>
        <source>Арксинус определён только для чисел от -1 до 1.</source>
        <translation>The arcsine is defined only for numbers from -1 to 1.</translation>
    </message>
    <message>
        <source>Арккосинус определён только для чисел от -1 до 1.</source>
        <translation>The arccosine is defined only for numbers from -1 to 1.</translation>
    </message>
    <message>
        <source>Логарифм определён только для положительных чисел.</source>
        <translation>The logarithm is defined only for positive numbers.</translation>
    </message>
    <message>
        <source>Натуральный логарифм определён только для положительных чисел.</source>
        <translation>The natural logarithm is defined only for positive numbers.</translation>
    </message>
    <message>
        <source>неверный формат дроби (деление на нуль?)</source>
        <translation>invalid fraction format (division by zero?)</translation>
    </message>
    <message>
        <source>Результат не помещается в 64 бита.</source>
        <translation>The result does not fit in 64 bits.</translation>
    </message>
    <message>
        <source>Линейная</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Квадратичная</source>
        <translation>Quadratic</translation>
    </message>
    <message>
        <source>Многочлен</source>
        <translation>Polynomial</translation>
    </message>
    <message>
        <source>Синусоида</source>
        <translation>Sine wave</translation>
    </message>
    <message>
        <source>Начало диапазона x — не число.</source>
        <translation>The start of the x range is not a number.</translation>
    </message>
    <message>
        <source>Конец диапазона x — не число.</source>
        <translation>The end of the x range is not a number.</translation>
    </message>
    <message>
        <source>Конец диапазона x должен быть больше начала.</source>
        <translation>The end of the x range must be greater than its start.</translation>
    </message>
    <message>
        <source>сторона a</source>
        <translation>side a</translation>
    </message>
    <message>
        <source>сторона b</source>
        <translation>side b</translation>
    </message>
    <message>
        <source>сторона c</source>
        <translation>side c</translation>
    </message>
    <message>
        <source>угол A</source>
        <translation>angle A</translation>
    </message>
    <message>
        <source>угол B</source>
        <translation>angle B</translation>
    </message>
    <message>
        <source>угол C</source>
        <translation>angle C</translation>
    </message>
    <message>
        <source>Сторона a</source>
        <translation>Side a</translation>
    </message>
    <message>
        <source>Сторона b</source>
        <translation>Side b</translation>
    </message>
    <message>
        <source>Сторона c</source>
        <translation>Side c</translation>
    </message>
    <message>
        <source>Угол A</source>
        <translation>Angle A</translation>
    </message>
    <message>
        <source>Угол B</source>
        <translation>Angle B</translation>
    </message>
    <message>
        <source>Угол C</source>
        <translation>Angle C</translation>
    </message>
    <message>
        <source>остроугольный</source>
        <translation>acute</translation>
    </message>
    <message>
        <source>прямоугольный</source>
        <translation>right</translation>
    </message>
    <message>
        <source>тупоугольный</source>
        <translation>obtuse</translation>
    </message>
    <message>
        <source>равносторонний</source>
        <translation>equilateral</translation>
    </message>
    <message>
        <source>равнобедренный</source>
        <translation>isosceles</translation>
    </message>
    <message>
        <source>разносторонний</source>
        <translation>scalene</translation>
    </message>
    <message>
        <source>Такого треугольника нет: он вырождается в отрезок, его площадь меньше точности вычислений.</source>
        <translation>There is no such triangle: it collapses into a line segment, its area below the precision of the calculation.</translation>
    </message>
    <message>
        <source>В поле «%1» не число.</source>
        <translation>The field “%1” does not hold a number.</translation>
    </message>
    <message>
        <source>%1 должна быть больше 0.</source>
        <translation>%1 must be greater than 0.</translation>
    </message>
    <message>
        <source>%1 должен быть больше 0° и меньше 180°.</source>
        <translation>%1 must be greater than 0° and less than 180°.</translation>
    </message>
    <message>
        <source>Сумма углов %1 и %2 должна быть меньше 180°.</source>
        <translation>The sum of the angles %1 and %2 must be less than 180°.</translation>
    </message>
    <message>
        <source>Мало данных: введите не меньше трёх величин, среди них хотя бы одну сторону.</source>
        <translation>Too little data: enter at least three values, at least one of them a side.</translation>
    </message>
    <message>
        <source>По одним углам размеры треугольника не найти: введите хотя бы одну сторону.</source>
        <translation>Angles alone do not give a triangle’s size: enter at least one side.</translation>
    </message>
    <message>
        <source>Таких сторон у треугольника не бывает: каждая сторона должна быть меньше суммы двух других.</source>
        <translation>A triangle cannot have such sides: every side must be shorter than the sum of the other two.</translation>
    </message>
    <message>
        <source>Такого треугольника нет: %1 слишком коротка, чтобы замкнуть треугольник.</source>
        <translation>There is no such triangle: %1 is too short to close the triangle.</translation>
    </message>
    <message>
        <source>Данные противоречат друг другу: %1 не согласуется с остальными величинами.</source>
        <translation>The data contradict each other: %1 does not agree with the other values.</translation>
    </message>
    <message>
        <source>Числа слишком велики или слишком малы: треугольник не вычислить.</source>
        <translation>The numbers are too large or too small: the triangle cannot be computed.</translation>
    </message>
    <message>
        <source>Сохранённое вычисление не восстановлено: %1.</source>
        <translation>The kept calculation was not restored: %1.</translation>
    </message>
    <message>
        <source>основание %1 вне пределов от 2 до 30</source>
        <translation>base %1 is outside 2 to 30</translation>
    </message>
    <message>
        <source>в цепочке больше 49 действий</source>
        <translation>the chain has more than 49 operations</translation>
    </message>
    <message>
        <source>в цепочке неизвестное действие</source>
        <translation>the chain has an unknown operation</translation>
    </message>
    <message>
        <source>в цепочке бесконечное число</source>
        <translation>the chain holds an infinite number</translation>
    </message>
    <message>
        <source>вводимое число бесконечно</source>
        <translation>the number being typed is infinite</translation>
    </message>
    <message>
        <source>в ячейке памяти бесконечное число</source>
        <translation>a memory cell holds an infinite number</translation>
    </message>
    <message>
        <source>ячейки %1 нет</source>
        <translation>there is no cell %1</translation>
    </message>
    <message>
        <source>вводимое число не помещается в регистр</source>
        <translation>the number being typed does not fit in the register</translation>
    </message>
    <message>
        <source>слова в %1 бит не бывает</source>
        <translation>there is no word of %1 bits</translation>
    </message>
</context>
<context>
    <name>velkor::IntegerModePanel</name>
    <message>
        <source>Целые числа</source>
        <translation>Integers</translation>
    </message>
    <message>
        <source>Размер слова</source>
        <translation>Word size</translation>
    </message>
    <message>
        <source>8 бит</source>
        <translation>8 bits</translation>
    </message>
    <message>
        <source>16 бит</source>
        <translation>16 bits</translation>
    </message>
    <message>
        <source>32 бит</source>
        <translation>32 bits</translation>
    </message>
    <message>
        <source>64 бит</source>
        <translation>64 bits</translation>
    </message>
    <message>
        <source>Без знака</source>
        <translation>Unsigned</translation>
    </message>
    <message>
        <source>цикл. &lt;</source>
        <translation>rot. &lt;</translation>
    </message>
    <message>
        <source>цикл. &gt;</source>
        <translation>rot. &gt;</translation>
    </message>
    <message>
        <source>Переставить байты</source>
        <translation>Swap bytes</translation>
    </message>
    <message>
        <source>переполнение</source>
        <translation>overflow</translation>
    </message>
    <message>
        <source>сдвиг вправо</source>
        <translation>shift right</translation>
    </message>
    <message>
        <source>логический сдвиг вправо</source>
        <translation>logical shift right</translation>
    </message>
    <message>
        <source>циклический сдвиг влево</source>
        <translation>rotate left</translation>
    </message>
    <message>
        <source>циклический сдвиг вправо</source>
        <translation>rotate right</translation>
    </message>
</context>
<context>
    <name>velkor::SavedState</name>
    <message>
        <source>файл пуст</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>это не текст в кодировке UTF-8</source>
        <translation>it is not UTF-8 text</translation>
    </message>
    <message>
        <source>это не файл сохранённого состояния</source>
        <translation>it is not a saved state file</translation>
    </message>
    <message>
        <source>версия «%1» этой программе неизвестна</source>
        <translation>this program does not know version “%1”</translation>
    </message>
    <message>
        <source>файл оборван: нет строки «end»</source>
        <translation>the file is cut short: there is no “end” line</translation>
    </message>
    <message>
        <source>после строки «end» ещё строка %1</source>
        <translation>line %1 follows the “end” line</translation>
    </message>
    <message>
        <source>строка %1 не разобрана</source>
        <translation>line %1 could not be read</translation>
    </message>
    <message>
        <source>в строке %1 поле «%2» дано второй раз</source>
        <translation>line %1 gives the field “%2” a second time</translation>
    </message>
    <message>
        <source>нет поля «%1»</source>
        <translation>the field “%1” is missing</translation>
    </message>
</context>
<context>
    <name>velkor::SkinStore</name>
    <message>
        <source>Не удалось загрузить рисунок %1</source>
        <translation>The picture %1 could not be loaded</translation>
    </message>
</context>
<context>
    <name>velkor::StateStore</name>
    <message>
        <source>Состояние программы не удалось сохранить в файл «%1»: %2. Программа работает дальше, но то, что в ней изменится, может не сохраниться.</source>
        <translation>The program’s state could not be saved to the file “%1”: %2. The program goes on, but what changes in it may not be kept.</translation>
    </message>
    <message>
        <source>не удаётся создать папку «%1»</source>
        <translation>the folder “%1” cannot be created</translation>
    </message>
    <message>
        <source>файл не открывается для записи</source>
        <translation>the file cannot be opened for writing</translation>
    </message>
    <message>
        <source>файл не удаётся записать целиком</source>
        <translation>the file cannot be written in full</translation>
    </message>
    <message>
        <source>Сохранённое состояние не удалось прочитать из файла «%1»: %2. Программа начата заново; файл сохранён как «%3».</source>
        <translation>The saved state could not be read from the file “%1”: %2. The program has started afresh; the file has been kept as “%3”.</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>файл не открывается для чтения</source>
        <translation>the file cannot be opened for reading</translation>
    </message>
    <message>
        <source>Сохранённое состояние не удалось прочитать из файла «%1»: %2. Программа начата заново; отложить файл не удалось, поэтому в этот раз состояние не сохраняется.</source>
        <translation>The saved state could not be read from the file “%1”: %2. The program has started afresh; the file could not be set aside, so this time the state is not saved.</translation>
    </message>
    <message>
        <source>состояние не удалось собрать (%1)</source>
        <translation>the state could not be gathered (%1)</translation>
    </message>
    <message>
        <source>состояние не удалось собрать</source>
        <translation>the state could not be gathered</translation>
    </message>
    <message>
        <source>Сохранённое состояние не удалось забыть: файл «%1» не удаляется.</source>
        <translation>The saved state could not be forgotten: the file “%1” cannot be removed.</translation>
    </message>
</context>
<context>
    <name>velkor::widgets</name>
    <message>
        <source>сообщение</source>
        <translation>message</translation>
    </message>
</context>
</TS>
