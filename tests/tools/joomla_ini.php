<?php
// Reads a language file the way Joomla 5 loads it and prints its strings, one
// "KEY<TAB>value" line each, in the order Joomla keeps them. In keys and values
// a backslash, tab, line feed, carriage return and NUL are written as \\ \t \n
// \r \0, so every line stands for exactly one string.
// Exit status 1, with the reason on stderr, when Joomla would load nothing from
// the file: it is no file, PHP cannot parse it, or it holds no strings.

if ($argc !== 2) {
    fwrite(STDERR, "usage: php joomla_ini.php FILE\n");
    exit(2);
}
$file = $argv[1];

if (!is_file($file)) {
    fwrite(STDERR, "rejected: not a file\n");
    exit(1);
}

// Raw mode keeps values as written, except that it takes the text between the
// first and the last double quote; any warning means the parse failed.
error_clear_last();
$strings = @parse_ini_file($file, false, INI_SCANNER_RAW);
if (!is_array($strings)) {
    $error = error_get_last();
    fwrite(STDERR, 'rejected: ' . rtrim($error['message'] ?? 'parse failed') . "\n");
    exit(1);
}

// Joomla turns escaped quotes into plain ones afterwards; a key written as an
// array (KEY[]) becomes the text "Array" on the way, as it does in Joomla.
$strings = @str_replace('\"', '"', $strings);

if (count($strings) === 0) {
    fwrite(STDERR, "rejected: no strings\n");
    exit(1);
}

$escapes = ["\\" => "\\\\", "\t" => "\\t", "\n" => "\\n", "\r" => "\\r", "\0" => "\\0"];
foreach ($strings as $key => $value) {
    echo strtr((string)$key, $escapes), "\t", strtr((string)$value, $escapes), "\n";
}
exit(0);
