CREATE TABLE IF NOT EXISTS NOTES
(
	NOTE_ID INT
);
CREATE USER 'qm_host_any'@'%';
GRANT SELECT ON TABLE NOTES TO 'qm_host_any'@'%';
CREATE USER 'qm_host_default'@'localhost';
GRANT SELECT ON TABLE NOTES TO 'qm_host_default'@'localhost';
CREATE USER 'qm_host_explicit'@'127.0.0.1';
GRANT SELECT ON TABLE NOTES TO 'qm_host_explicit'@'127.0.0.1';
