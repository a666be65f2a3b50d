// Reads a script from standard input, splits it at the statement delimiter
// given as the first argument (";" when none) and parses each statement with
// an independent SQL parser in its ANSI dialect. Prints one line per
// refused statement and exits 1 when any is refused, 2 when the parser
// cannot be loaded.
import { readFileSync } from 'node:fs';

let parser;
try {
  parser = await import('@guanmingchiu/sqlparser-ts');
  await parser.init();
} catch (error) {
  console.error(`no SQL parser: ${error.message}`);
  process.exit(2);
}
const delimiter = process.argv[2] ?? ';';
const dialect = process.argv[3] ?? 'ansi';
const text = readFileSync(0, 'utf8').replace(/\r\n/g, '\n');
let refused = 0;
let statements = 0;
for (const piece of text.split(delimiter)) {
  const statement = piece.split('\n').filter((line) => !line.startsWith('--')).join('\n').trim();
  if (statement === '') continue;
  statements += 1;
  try {
    parser.parse(statement, dialect);
  } catch (error) {
    refused += 1;
    console.log(`refused: ${statement.replace(/\s+/g, ' ')} :: ${String(error.message ?? error)}`);
  }
}
console.log(`${statements} statements, ${refused} refused`);
process.exit(refused === 0 ? 0 : 1);
