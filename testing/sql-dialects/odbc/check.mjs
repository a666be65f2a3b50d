// Parses each statement of a script on standard input with an independent
// SQL parser in the dialect given as the second argument ("ansi" when none);
// the first argument is the statement delimiter (statements.mjs). Exits 2
// when the parser cannot be loaded.
import { checkStatements } from '../statements.mjs';

let parser;
try {
  parser = await import('@guanmingchiu/sqlparser-ts');
  await parser.init();
} catch (error) {
  console.error(`no SQL parser: ${error.message}`);
  process.exit(2);
}
const dialect = process.argv[3] ?? 'ansi';
checkStatements((statement) => parser.parse(statement, dialect));
