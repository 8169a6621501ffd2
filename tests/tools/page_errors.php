<?php
// Which strings of a translated file stop a page on PHP 8. Each input line is
// "ENGLISH<TAB>TRANSLATED" (two file paths). For each translated file Joomla
// refuses, the output is "TRANSLATED<TAB>" and nothing else for it; otherwise
// one line "TRANSLATED<TAB>KEY" for each string whose sprintf throws when given
// the arguments its English needs: the fewest with which sprintf accepts the
// English (none when no count up to 20 does: no format), at least one for the
// forms of a plural (KEY_0, KEY_1, ..., KEY_MORE with a sibling form).
require __DIR__ . '/joomla_load.php';

function joomla_strings(string $path): ?array {
    $strings = joomla_load($path);
    return $strings === null ? null : str_replace('\"', '"', $strings);
}

function throws(string $format, int $count): bool {
    try {
        sprintf($format, ...array_fill(0, $count, 1));
        return false;
    } catch (\ArgumentCountError | \ValueError $e) {
        return true;
    }
}

while (($line = fgets(STDIN)) !== false) {
    [$englishPath, $translatedPath] = explode("\t", rtrim($line, "\n"));
    $translated = joomla_strings($translatedPath);
    if ($translated === null) {
        echo "$translatedPath\t\n";
        continue;
    }
    $english = joomla_strings($englishPath) ?? [];
    $stems = [];
    foreach (array_keys($english) as $key) {
        if (preg_match('/^(.+)_([0-9]+|MORE)$/', (string)$key, $m)) {
            $stems[$m[1]] = ($stems[$m[1]] ?? 0) + 1;
        }
    }
    foreach ($translated as $key => $value) {
        if (!isset($english[$key]) || !is_string($value) || !is_string($english[$key])) {
            continue;
        }
        $needed = null;
        for ($n = 0; $n <= 20 && $needed === null; ++$n) {
            if (!throws($english[$key], $n)) {
                $needed = $n;
            }
        }
        if ($needed === null) {
            continue;
        }
        if (preg_match('/^(.+)_([0-9]+|MORE)$/', (string)$key, $m) && ($stems[$m[1]] ?? 0) >= 2) {
            $needed = max($needed, 1);
        }
        if (throws($value, $needed)) {
            echo "$translatedPath\t$key\n";
        }
    }
}
