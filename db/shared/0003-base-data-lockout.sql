-- Accounts are disabled after five failed log-ons or sign-offs in a row; kestrawn-admin set-policy
-- changes the number. A value set before this migration stays.
INSERT INTO SYSPOLICIES (NAME, VALUE)
SELECT 'LimitLogonAttempts', '5'
WHERE NOT EXISTS (SELECT 1 FROM SYSPOLICIES WHERE NAME = 'LimitLogonAttempts');
