// What the parsers' checks share: reads a script from standard input, splits
// it at the statement delimiter given as the first argument (";" when none),
// leaves out comment lines and hands each statement to `parse`, which throws
// when it refuses one. Prints one line per refused statement and exits 1
// when any is refused, else 0.
import { readFileSync } from 'node:fs';

export function checkStatements(parse) {
  const delimiter = process.argv[2] ?? ';';
  const text = readFileSync(0, 'utf8').replace(/\r\n/g, '\n');
  let refused = 0;
  let statements = 0;
  for (const piece of text.split(delimiter)) {
    const statement = piece.split('\n').filter((line) => !line.startsWith('--')).join('\n').trim();
    if (statement === '') continue;
    statements += 1;
    try {
      parse(statement);
    } catch (error) {
      refused += 1;
      console.log(`refused: ${statement.replace(/\s+/g, ' ')} :: ${String(error.message ?? error).replace(/\s+/g, ' ')}`);
    }
  }
  console.log(`${statements} statements, ${refused} refused`);
  process.exit(refused === 0 ? 0 : 1);
}
