<?php
// Reads many language files the way Joomla 5 loads them. Each input line is a
// path. For each file the output is either "REFUSED LINE" (the line PHP names
// in its warning, 0 when it names none) or "LOADS N" and N lines "HEXKEY<TAB>HEXVALUE",
// the strings in the order Joomla keeps them.
require __DIR__ . '/joomla_load.php';

while (($path = fgets(STDIN)) !== false) {
    $strings = joomla_load(rtrim($path, "\n"), $line);
    if ($strings === null) {
        echo "REFUSED $line\n";
        continue;
    }
    echo 'LOADS ', count($strings), "\n";
    foreach ($strings as $key => $value) {
        $value = is_array($value) ? 'Array' : str_replace('\"', '"', $value);
        echo bin2hex((string)$key), "\t", bin2hex($value), "\n";
    }
}
