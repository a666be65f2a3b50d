' Function, Procedure, Trigger, User and View, Drop Script: DROP <TYPE> and
' the name before the change (a user in its account form). A view, routine
' or trigger is dropped IF EXISTS: a create script with its drop option on
' drops it before it makes it, also on a database that does not have it yet
' (every MySQL version takes IF EXISTS there, not for a user).
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name
    If Obj.TypeName = "User" Then
        Name = MyLiteral(OriginalObjectName(Obj)) & "@" & MyLiteral(MyOriginalText(Obj, "Host"))
    Else
        Name = "IF EXISTS " & MyOriginalName(Obj, Options, Context)
    End If
    Document.Write "DROP " & UCase(Obj.TypeName) & " " & Name & Delim(Options)
End Sub

' The name as an identifier: in backquotes, a backquote inside doubled, when
' the options ask for quoted names or the name needs them.
Function MyIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, "`") > 0 Or IsReservedWord(Name) Then
        MyIdent = "`" & Replace(Name, "`", "``") & "`"
    Else
        MyIdent = Name
    End If
End Function

' The object's name before the change, after its database of then when
' schema names are generated.
Function MyOriginalName(Obj, Options, Context)
    Dim Schema
    MyOriginalName = MyIdent(OriginalObjectName(Obj), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    If Schema <> "" Then MyOriginalName = MyIdent(Schema, Options, Context) & "." & MyOriginalName
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function MyLiteral(Text)
    MyLiteral = SqlLiteral(Text)
End Function

' The property's text before the change, else its text now as the object
' reads it (a default its hooks supply included).
Function MyOriginalText(Obj, PropName)
    MyOriginalText = ""
    If Obj.HasOriginalProperty(PropName) Then
        MyOriginalText = Obj.OriginalProperty(PropName).AsString
    Else
        MyOriginalText = GlobalNamespaceReadText(Obj, PropName)
    End If
End Function
