// Parses each statement of a script on standard input with an independent
// parser of the DB2 dialect (the database given as the second argument,
// "db2" when none); the first argument is the statement delimiter
// (statements.mjs). Exits 2 when the parser cannot be loaded.
import { checkStatements } from '../statements.mjs';

let parser;
try {
  const { default: grammar } = await import('node-sql-parser/build/db2.js');
  parser = new grammar.Parser();
} catch (error) {
  console.error(`no SQL parser: ${error.message}`);
  process.exit(2);
}
const database = process.argv[3] ?? 'db2';
checkStatements((statement) => parser.astify(statement, { database }));
